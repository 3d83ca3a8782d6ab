#pragma once
// The game's sound effects, synthesised at start-up: there are no sound files. Each clip is
// mono 16-bit signed at the asked sample rate, peaking near -3 dBFS, starting and ending on
// silence, and the same on every run.

#include <cstdint>
#include <string>
#include <vector>

// The clip's samples; empty for an unknown name or a sample rate that is not positive.
std::vector<std::int16_t> SynthesizeClip(const std::string& clip, int sampleRate);

// Every clip name, in a fixed order.
const std::vector<std::string>& ClipNames();

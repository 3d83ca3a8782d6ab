#pragma once
// The game's music, composed by code like its sound effects: a few themes (the menus, the sunny
// worlds, the night worlds, the mills and storms), each a loop of at least thirty seconds of bass,
// pad chords, a tune and drums built from tones and filtered noise.

#include <cstdint>
#include <string>
#include <vector>

// The loop of a theme as mono 16-bit samples at `sampleRate`; empty for an unknown theme.
std::vector<std::int16_t> ComposeMusic(const std::string& theme, int sampleRate);

// How long a theme's loop lasts before it repeats, in seconds (0 for an unknown one).
float MusicLoopSeconds(const std::string& theme);

// Every theme's name.
const std::vector<std::string>& MusicThemes();

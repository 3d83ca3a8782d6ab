#pragma once
#include "app/InputScript.h"
#include "app/Options.h"

class Engine;

// Runs the game without a window or sound at a fixed 1/60 s a frame: deterministic from run to
// run. Returns the process's exit status.
int RunHeadless(Engine& engine, const Options& options, const InputScript* script);

// With --digest N, prints "digest FRAME HEX" after every Nth frame (frame numbers from 0): two
// builds' outputs compared line by line name the first frame where they differ.
void PrintDigest(Engine& engine, const Options& options, long frame);

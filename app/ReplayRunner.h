#pragma once
// Plays a recorded replay of a level, opened from Home as a player opens it, and says how it went:
// the regression test of every level, and what the solver scores its tries with.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/InputScript.h"

class Engine;

struct ReplayResult {
    int level = 0;
    bool complete = false;
    bool died = false;
    bool fell = false;
    bool stalled = false;  // stuck against something: no progress for two seconds
    int stars = 0;
    float tally = 0;        // coins of this run, the flag's 5 included
    float total = 0;        // the level's coins
    long frames = 0;        // frames played until the flag, the death or the end
    long troubleFrame = 0;  // where it went wrong: the death, the fall, or the last progress
    float ballX = 0;        // how far the ball got
};

// The stars a tally earns: all of the level's coins three, more than 65 % two, else one.
int StarsFor(float tally, float total);

// Plays `script` on level `level` of a fresh engine (nothing loaded, its store empty), opened from
// Home through level select after the script's "# opened after F frames" (else the shortest way),
// for at most `maxFrames` of the level, stopping at the flag, a death or a fall. The script's
// frames count from the level's first frame. `afterFrame`, when given, is called after each
// played frame with its number (screenshots of a replay).
ReplayResult PlayReplay(Engine& engine, const InputScript& script, int level, long maxFrames,
                        const std::function<void(long frame)>& afterFrame = {});

// "level N: complete, stars S, tally C of T, frames F" (or "not complete, ...").
std::string DescribeReplay(const ReplayResult& r);

// The level a replay file is for: its "# level N" comment, else its name levelNN.txt.
std::optional<int> ReplayLevel(const std::filesystem::path& file, const InputScript& script);

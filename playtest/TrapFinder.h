#pragma once
// Looks for traps: places where the ball comes to rest for good, alive, and the player can do
// nothing but go home. Each run follows the level's plan up to a random frame and then presses at
// random (single taps and quick double taps, like a player who lost the rhythm), with fixed seeds
// so that a trap found can be played again.

#include <cstdint>
#include <vector>

#include "common/Vec.h"
#include "playtest/PlanRunner.h"

struct TrapSettings {
    int runs = 100;
    long seconds = 60;        // each run's length at most
    double stuckSeconds = 5;  // alive, unpaused, and within `stuckDistance` of one x this long
    float stuckDistance = 1.0f;
    double tapsPerSecond = 1.5;  // random presses after the plan is left
    std::uint64_t seed = 1;
    unsigned threads = 1;
};

struct Trap {
    int level = 0;
    long openedAfter = 0;
    int run = 0;          // the run's number: with the seed it plays the run again
    long leftPlanAt = 0;  // the level frame where the random presses began
    long frame = 0;       // the frame the ball had been stuck for `stuckSeconds`
    Vec2 where;
};

struct TrapSearch {
    int runs = 0;
    std::vector<Trap> traps;  // one per run that found one
    // Runs where the ball was held in place until it burst (the ball's own way out of a place it
    // cannot leave): no trap, but a spot where a missed jump costs a life for nothing to see.
    std::vector<Trap> held;
};

// Runs the search on the runner's level with its plan (level frames of jump presses).
TrapSearch FindTraps(const PlanRunner& runner, const std::vector<long>& plan,
                     const TrapSettings& s);

// The first frame of a track at which the ball has stayed within `distance` of one x for
// `frames` frames, or -1.
long FirstStuckFrame(const std::vector<BallSample>& track, long frames, float distance);

#pragma once
// How fair a level is to a person, measured on a plan that finishes it:
// - each press's local window: the frames it can move to, alone, with the later presses made
//   where the ball was when they were made (a double jump's second tap as long after the first
//   as it was), and the ball still alive and keeping up 2 s later;
//   the three-star window is the part of it that also misses no coin;
// - the hazard each press avoids (where the ball comes to grief once the press is too late, or
//   too early) and how long before the press's last working frame it came on screen, seen by the
//   camera at 16:9;
// - the share of tries that still finish with every press moved by a random -2..+2 frames from
//   its aim (a thumb's error).

#include <cstdint>
#include <vector>

#include "common/Vec.h"
#include "playtest/PlanRunner.h"

struct PressWindow {
    long frame = 0;
    Vec2 ball;                        // where the ball was when the plan pressed
    int early = 0, late = 0;          // the shifts that still work (both included)
    int starEarly = 0, starLate = 0;  // the shifts that also keep every coin so far
    // Where a player aims: the middle of the shifts that work once the presses before it are
    // made at their aims (a player learns a level press by press).
    int aim = 0;
    bool hazardFound = false;
    Vec2 hazard;             // where the ball came to grief
    double leadSeconds = 0;  // hazard on screen before the last working frame
    int Window() const { return late - early + 1; }
    int StarWindow() const { return starLate - starEarly + 1; }
};

// Where a ±2 try that did not finish came to grief.
struct FailedTry {
    float x = 0;           // how far the ball got
    long frame = 0;        // the death, the fall, or the last progress
    const char* how = "";  // "died", "fell off", "stuck" or "out of frames"
};

struct FairnessReport {
    int level = 0;
    long openedAfter = 0;
    bool planCompletes = false;
    int stars = 0;
    long frames = 0;
    std::vector<PressWindow> presses;
    int tries = 0, triesCompleted = 0;
    std::vector<FailedTry> failedTries;  // in the order of the tries
    bool aimedCompletes = false;         // the plan with every press at its aim finishes

    int SmallestWindow() const;
    double MedianWindow() const;
    int SmallestStarWindow() const;
    // The shortest lead among presses that avoid a hazard (a large number when none does).
    double ShortestLead() const;
    int PressesSeenLate(double minimumLead) const;
    double JitterShare() const { return tries ? double(triesCompleted) / tries : 0; }
    // Grows with every press and more with every tight one: the sum over presses of
    // 10 / window (a press with a 10-frame window adds 1).
    double Difficulty() const;
};

struct FairnessSettings {
    int maxShift = 40;       // windows are looked for up to this many frames each way
    long aliveFrames = 120;  // the ball must live this long past the press
    float keepUp = 1.5f;     // and be at most this far behind the plan's ball
    int tries = 50;          // plans with a thumb's error
    int jitter = 2;          // frames each way
    std::uint64_t seed = 1;
    unsigned threads = 1;
};

// Measures the plan (level frames of jump presses) on the runner's level and opening.
FairnessReport MeasureFairness(const PlanRunner& runner, const std::vector<long>& plan,
                               const FairnessSettings& settings);

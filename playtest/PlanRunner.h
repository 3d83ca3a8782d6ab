#pragma once
// Plays one level, opened from Home after a given number of frames, with a plan of jump presses,
// and records what the ball did in every frame. A press is tied to a frame or to a place: a
// player presses when the ball gets somewhere, so when one press moves, the later ones follow the
// ball instead of their old frames. The fairness measure, the solver and the trap finder are
// built on it; every run makes an engine of its own, so runs can go in parallel.

#include <filesystem>
#include <functional>
#include <vector>

#include "app/LevelWatch.h"
#include "app/ReplayRunner.h"
#include "common/Vec.h"

// When to press: at a level frame, once the ball has reached a place (its x after a number of
// portal passages), or a number of frames after the press before it (the second tap of a double
// jump: a player taps it in rhythm with the first, not where the ball is). Every press waits for
// the press before it.
struct PressKey {
    bool byPlace = false;
    long frame = 0;           // by frame: the level frame
    int segment = 0;          // by place: portals passed before it
    float x = 0;              // by place: the ball's x in the frame before the press
    long afterPrevious = -1;  // when not negative: frames after the press before it
};

// What the ball and the camera were after one level frame.
struct BallSample {
    Vec2 ball;
    int segment = 0;  // portals passed so far
    float coins = 0;  // coins of this run so far
    Vec2 camera;
    float halfHeight = 5;
    int jumps = 0;  // jumps since the ball last touched the ground
};

struct PlanOutcome {
    ReplayResult result;
    std::vector<long> pressFrames;  // the frame each key was pressed at; -1 when it never was
    std::vector<BallSample> track;  // one sample per level frame played
    std::vector<float> coinsLeft;   // the x of every coin still there at the end
};

class PlanRunner {
  public:
    PlanRunner(std::filesystem::path content, int level, long openedAfter);

    int Level() const { return level_; }
    // Runs that make no headway for this many frames end as stuck (0: they never do).
    void SetStallFrames(long frames) { stallFrames_ = frames; }
    long OpenedAfter() const { return openedAfter_; }

    // Plays the keys in order, for at most `maxFrames` level frames, stopping at the end of the
    // run or after frame `stopAfter` (when not negative). `extra`, when given, may press more
    // buttons before each frame (the trap finder's random presses).
    PlanOutcome Play(const std::vector<PressKey>& keys, long maxFrames, long stopAfter = -1,
                     const std::function<bool(long frame)>& extra = {}) const;
    // Presses at the given level frames (a replay).
    PlanOutcome PlayFrames(const std::vector<long>& frames, long maxFrames,
                           long stopAfter = -1) const;

  private:
    std::filesystem::path content_;
    int level_;
    long openedAfter_;
    long stallFrames_ = LevelWatch::kStallFrames;
};

// A jump between two frames farther than this is a portal passage.
inline constexpr float kPortalJump = 2.0f;

// Keys for the presses of a run at `frames`, made from that run's track: a press made in the air
// after one jump is tied to the press before it; each other press to the place the ball was,
// except where the ball stood (waiting at a barrier for a lift) or where the place would not give
// back the same frame; there it stays tied to its frame. Played as they are, the keys press at
// exactly the same frames.
std::vector<PressKey> KeysFromRun(const std::vector<long>& frames,
                                  const std::vector<BallSample>& track);

// The key that presses at level frame `frame` of a run with this track (a place where the ball
// moved, else the frame), for presses placed relative to a recorded run.
PressKey KeyAt(long frame, const std::vector<BallSample>& track);

// Whether a press at `frame` of a run with this track is the second tap of a double jump: the
// ball is up from the one jump the press before it made.
bool IsAirPress(long frame, const std::vector<BallSample>& track);

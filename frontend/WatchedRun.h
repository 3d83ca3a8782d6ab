#pragma once
// A recorded run shown in the window instead of the game: its own engine, clock and store, so the
// player's save is never touched. The window advances it, draws its scene with a "Replay" badge
// and a progress bar, and ends it at a tap, a key or its last frame. The app makes it (it knows
// where runs are recorded); the window only plays it.

#include <functional>
#include <memory>

class Engine;

class WatchedRun {
  public:
    virtual ~WatchedRun() = default;
    virtual Engine& Shown() = 0;
    // Plays one more frame of 1/60 s; false once the run is over.
    virtual bool Step() = 0;
    // How far the run has got, 0 to 1.
    virtual float Progress() const = 0;
};

// Makes the run of level N, or null when there is none to watch.
using WatchedRunMaker = std::function<std::unique_ptr<WatchedRun>(int level)>;

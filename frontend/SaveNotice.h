#pragma once
// A small notice over the game while progress cannot be saved (a full or read-only disk): on a
// phone nobody reads the error stream, so the player must see that coins and stars are at risk.
// It shows for a few seconds after each failed save; the store tries again every second.

#include "common/Vec.h"

struct DrawList;
class KeyValueStore;

class SaveNotice {
  public:
    static constexpr double kSeconds = 4.0;
    static constexpr const char* kText = "Progress could not be saved";

    // Notes a save that failed since the last look.
    void Watch(const KeyValueStore& store, double nowSeconds);
    bool Showing(double nowSeconds) const { return nowSeconds < until_; }
    // Adds the notice on top of the frame's screen-space layer while it shows.
    void AddTo(DrawList& list, Vec2 pixels, double nowSeconds) const;

  private:
    int failuresSeen_ = 0;
    double until_ = -1;
};

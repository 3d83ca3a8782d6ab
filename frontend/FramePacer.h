#pragma once
// The real time each displayed frame hands to the engine, and how long to wait for the next.
//
// With vsync the display shows frames in whole refresh periods, but the measured time between
// them jitters by a fraction of a millisecond; fed raw, that jitter makes the number of physics
// steps per frame flicker (one, two, none...) and moving things stutter. Deltas within a hair of
// a whole number of periods are therefore snapped to it, and what snapping left out is carried
// to a later frame, so the game's clock keeps pace with real time.
//
// Where presenting does not wait for the display (no vsync: a virtual display, some drivers),
// the loop would spin; the pacer notices frames coming faster than the display's rate and then
// sleeps to a steady schedule of one frame a period.

class FramePacer {
  public:
    explicit FramePacer(double refreshHz = 60) { SetRefresh(refreshHz); }

    // The display's rate; 0 or less (unknown) counts as 60 Hz.
    void SetRefresh(double hz);
    double Period() const { return period_; }
    bool PacingItself() const { return noVsync_; }

    // The delta for the frame starting at `now` (seconds on a steady clock). The first frame
    // gets one period.
    double Tick(double now);
    // Seconds to sleep after presenting, before the next frame starts.
    double WaitAfterPresent(double now) const;

  private:
    void WatchForVsync(double gap);

    double period_ = 1.0 / 60;
    double last_ = -1;
    double carried_ = 0;
    double scheduled_ = 0;  // when this frame was due, when pacing itself
    double averageGap_ = 0;
    int frames_ = 0;
    bool noVsync_ = false;
};

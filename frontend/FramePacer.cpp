#include "frontend/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace {
// Closer than this to a whole number of periods counts as that number.
constexpr double kSnap = 0.0012;
// Frames averaged before deciding that presenting does not wait for the display.
constexpr int kWatchFrames = 30;
// With vsync, waking a millisecond early leaves the present its vblank to wait for.
constexpr double kEarly = 0.001;
}  // namespace

void FramePacer::SetRefresh(double hz) {
    period_ = 1.0 / (hz > 0 ? hz : 60.0);
    frames_ = 0;
    noVsync_ = false;
}

void FramePacer::WatchForVsync(double gap) {
    averageGap_ = frames_ == 0 ? gap : averageGap_ * 0.9 + gap * 0.1;
    if (++frames_ >= kWatchFrames && averageGap_ < 0.97 * period_) noVsync_ = true;
}

double FramePacer::Tick(double now) {
    if (last_ < 0) {
        last_ = scheduled_ = now;
        return period_;
    }
    double gap = now - last_;
    if (!noVsync_) WatchForVsync(gap);
    scheduled_ += period_;
    // Far off the schedule (a stall, a sleep that overslept a lot): start it afresh.
    if (std::fabs(now - scheduled_) > period_) scheduled_ = now;
    double owed = gap + carried_;
    last_ = now;
    double periods = std::round(owed / period_);
    double delta = owed;
    if (periods >= 1 && std::fabs(owed - periods * period_) < kSnap) delta = periods * period_;
    carried_ = owed - delta;
    return std::max(0.0, delta);
}

double FramePacer::WaitAfterPresent(double now) const {
    if (last_ < 0) return 0;
    if (noVsync_) return std::max(0.0, scheduled_ + period_ - now);
    return std::max(0.0, period_ - (now - last_) - kEarly);
}

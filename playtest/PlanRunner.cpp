#include "playtest/PlanRunner.h"

#include <algorithm>
#include <cmath>

#include "app/GameSetup.h"
#include "app/LevelOpener.h"
#include "app/LevelWatch.h"
#include "engine/core/Engine.h"
#include "engine/store/KeyValueStore.h"

namespace {
// A ball slower than this many units over the last ten frames stands: press by the frame there.
constexpr float kStandingDistance = 0.17f;

// A ball held up this close before a place (against a wall, a shut gate) is there for a player,
// who presses when it gets to the obstacle, not at a hundredth of a unit.
constexpr float kHeldShort = 0.25f;

bool Reached(const BallSample& s, const PressKey& k) {
    return s.segment > k.segment || (s.segment == k.segment && s.ball.x >= k.x);
}

// A ball is held when it has not moved for this many frames: one still frame is no hold, since in
// slow motion some frames have no physics step at all.
constexpr std::size_t kHeldFrames = 6;

// Whether a place press is due after the first `count` frames of `track`.
bool PlaceDue(const PressKey& k, const std::vector<BallSample>& track, std::size_t count) {
    if (count == 0) return false;
    const BallSample& last = track[count - 1];
    if (Reached(last, k)) return true;
    if (count <= kHeldFrames) return false;
    const BallSample& earlier = track[count - 1 - kHeldFrames];
    bool held = std::fabs(last.ball.x - earlier.ball.x) < 0.01f && last.segment == earlier.segment;
    return held && last.segment == k.segment && k.x - last.ball.x < kHeldShort;
}
}  // namespace

PlanRunner::PlanRunner(std::filesystem::path content, int level, long openedAfter)
    : content_(std::move(content)), level_(level), openedAfter_(openedAfter) {}

PlanOutcome PlanRunner::Play(const std::vector<PressKey>& keys, long maxFrames, long stopAfter,
                             const std::function<bool(long frame)>& extra) const {
    PlanOutcome out;
    out.result.level = level_;
    out.pressFrames.assign(keys.size(), -1);
    auto engine = CreateGame(content_, std::make_unique<KeyValueStore>());
    std::string error;
    LevelWatch watch;
    if (!OpenLevelFromHome(*engine, level_, openedAfter_, error) ||
        !watch.Attach(*engine, level_, error)) {
        engine->ReportError("playtest: " + error);
        return out;
    }
    watch.SetStallFrames(stallFrames_);
    BallSample last;
    last.ball = watch.BallPosition();
    std::size_t next = 0;
    out.track.reserve(static_cast<std::size_t>(maxFrames > 0 ? std::min(maxFrames, 20000L) : 0));
    for (long frame = 0; frame < maxFrames; ++frame) {
        if (next < keys.size()) {
            const PressKey& k = keys[next];
            bool due = k.afterPrevious >= 0 ? frame >= out.pressFrames[next - 1] + k.afterPrevious
                       : k.byPlace          ? (out.track.empty() ? Reached(last, k)
                                                                 : PlaceDue(k, out.track, out.track.size()))
                                            : frame >= k.frame;
            if (due) {
                engine->QueuePressByName("Jump");
                out.pressFrames[next++] = frame;
            }
        }
        if (extra && extra(frame)) engine->QueuePressByName("Jump");
        bool going = watch.Step();
        BallSample s;
        s.ball = watch.BallPosition();
        s.segment = last.segment;
        if (std::fabs(s.ball.x - last.ball.x) > kPortalJump ||
            std::fabs(s.ball.y - last.ball.y) > kPortalJump)
            ++s.segment;
        s.coins = watch.Result().tally;
        s.camera = watch.CameraCentre();
        s.halfHeight = watch.ViewHalfHeight();
        s.jumps = watch.JumpsSinceLanding();
        out.track.push_back(s);
        last = s;
        if (!going || (stopAfter >= 0 && frame >= stopAfter)) break;
    }
    out.result = watch.Finish();
    out.coinsLeft = watch.CoinsLeft();
    return out;
}

PlanOutcome PlanRunner::PlayFrames(const std::vector<long>& frames, long maxFrames,
                                   long stopAfter) const {
    std::vector<PressKey> keys;
    for (long f : frames) keys.push_back(PressKey{false, f, 0, 0});
    return Play(keys, maxFrames, stopAfter);
}

PressKey KeyAt(long frame, const std::vector<BallSample>& track) {
    PressKey byFrame{false, frame, 0, 0};
    if (frame < 11 || frame > static_cast<long>(track.size())) return byFrame;
    const BallSample& before = track[static_cast<std::size_t>(frame - 1)];
    const BallSample& earlier = track[static_cast<std::size_t>(frame - 11)];
    if (before.segment != earlier.segment) return byFrame;
    if (std::fabs(before.ball.x - earlier.ball.x) < kStandingDistance) return byFrame;
    return PressKey{true, frame, before.segment, before.ball.x};
}

bool IsAirPress(long frame, const std::vector<BallSample>& track) {
    if (frame < 1 || frame > static_cast<long>(track.size())) return false;
    return track[static_cast<std::size_t>(frame - 1)].jumps == 1;
}

std::vector<PressKey> KeysFromRun(const std::vector<long>& frames,
                                  const std::vector<BallSample>& track) {
    std::vector<PressKey> keys;
    long previous = -1;
    for (long f : frames) {
        PressKey k = KeyAt(f, track);
        if (previous >= 0 && IsAirPress(f, track)) {
            k = PressKey{false, f, 0, 0, f - previous};
        } else if (k.byPlace) {
            // The place must be reached first in frame f (after the previous press), else the
            // press would come early: the ball went back (a bounce, a black hole) or stood.
            long first = -1;
            for (long g = previous + 1; g <= f && g <= static_cast<long>(track.size()); ++g) {
                if (g >= 1 && PlaceDue(k, track, static_cast<std::size_t>(g))) {
                    first = g;
                    break;
                }
            }
            if (first != f) k = PressKey{false, f, 0, 0};
        }
        keys.push_back(k);
        previous = f;
    }
    return keys;
}

#include "playtest/Fairness.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <random>

#include "playtest/Parallel.h"

namespace {
constexpr float kBallRadius = 0.4f;
constexpr float kScreenAspect = 16.0f / 9.0f;

struct Probe {
    bool alive = false;  // alive and keeping up at the end
    bool stars = false;  // and no coin missed so far
    Vec2 grief;          // where it went wrong when not alive
};

const BallSample& SampleAt(const std::vector<BallSample>& track, long frame) {
    long i = std::clamp(frame, 0L, static_cast<long>(track.size()) - 1);
    return track[static_cast<std::size_t>(i)];
}

// Where a failed run came to grief: the burst, the place it dropped out of sight into a pit, or
// the obstacle that held it back (where it first fell half a unit behind the plan's ball).
Vec2 GriefPoint(const PlanOutcome& o, const PlanOutcome& base) {
    const std::vector<BallSample>& t = o.track;
    if (t.empty()) return {};
    Vec2 end = t.back().ball;
    if (o.result.fell) {
        for (auto it = t.rbegin(); it != t.rend(); ++it)
            if (it->ball.y >= it->camera.y - it->halfHeight) return it->ball;
        return end;
    }
    if (!o.result.died)
        for (std::size_t f = 0; f < t.size(); ++f)
            if (t[f].ball.x < SampleAt(base.track, static_cast<long>(f)).ball.x - 0.5f)
                return {t[f].ball.x + kBallRadius, t[f].ball.y};
    return {end.x + kBallRadius, end.y};
}

Probe Shifted(const PlanRunner& runner, const std::vector<PressKey>& keys, std::size_t i,
              long frame, const PlanOutcome& base, const FairnessSettings& s) {
    std::vector<PressKey> moved = keys;
    moved[i] = PressKey{false, frame, 0, 0};
    long stopAfter = frame + s.aliveFrames;
    PlanOutcome o = runner.Play(moved, base.result.frames + 600, stopAfter);
    Probe p;
    if (o.track.empty()) return p;
    const ReplayResult& r = o.result;
    long last = static_cast<long>(o.track.size()) - 1;
    bool behind =
        !r.complete && o.track.back().ball.x < SampleAt(base.track, last).ball.x - s.keepUp;
    p.alive = !r.died && !r.fell && !r.stalled && !behind && o.pressFrames[i] == frame;
    p.stars = p.alive && o.track.back().coins >= SampleAt(base.track, last).coins;
    if (!p.alive) p.grief = GriefPoint(o, base);
    return p;
}

// The first frame of the plan's run in which the point is on screen.
long FirstSeen(const std::vector<BallSample>& track, Vec2 point) {
    for (std::size_t f = 0; f < track.size(); ++f) {
        const BallSample& s = track[f];
        float halfWidth = s.halfHeight * kScreenAspect;
        // Half a ball in view is in view.
        if (std::fabs(point.x - s.camera.x) <= halfWidth + kBallRadius &&
            std::fabs(point.y - s.camera.y) <= s.halfHeight + kBallRadius)
            return static_cast<long>(f);
    }
    return static_cast<long>(track.size());
}

PressWindow MeasurePress(const PlanRunner& runner, const std::vector<long>& plan,
                         const std::vector<PressKey>& keys, std::size_t i, const PlanOutcome& base,
                         const FairnessSettings& s) {
    PressWindow w;
    w.frame = plan[i];
    w.ball = SampleAt(base.track, plan[i] - 1).ball;
    long lowest = i == 0 ? 0 : plan[i - 1] + 1;
    bool starsOpen[2] = {true, true};
    std::optional<Vec2> lateGrief, earlyGrief;
    for (int side : {+1, -1}) {
        int& end = side > 0 ? w.late : w.early;
        int& starEnd = side > 0 ? w.starLate : w.starEarly;
        bool& starOpen = starsOpen[side > 0];
        for (int shift = side; std::abs(shift) <= s.maxShift; shift += side) {
            long frame = plan[i] + shift;
            if (frame < lowest) break;
            Probe p = Shifted(runner, keys, i, frame, base, s);
            if (!p.alive) {
                (side > 0 ? lateGrief : earlyGrief) = p.grief;
                break;
            }
            end = shift;
            if (starOpen && p.stars)
                starEnd = shift;
            else
                starOpen = false;
        }
    }
    // The hazard the press avoids is the first one the ball meets when it misses: of a too early
    // and a too late press, the one that comes to grief nearer.
    std::optional<Vec2> grief = lateGrief ? lateGrief : earlyGrief;
    if (lateGrief && earlyGrief && earlyGrief->x < lateGrief->x) grief = earlyGrief;
    if (grief) {
        w.hazardFound = true;
        w.hazard = *grief;
        long seen = FirstSeen(base.track, w.hazard);
        w.leadSeconds = static_cast<double>(w.frame + w.late - seen) / 60.0;
    }
    return w;
}

// Plays the plan with every press at its aim, off by `error()` frames, each after the one before
// it; the presses are tied to where the plan's ball was, as a player presses.
PlanOutcome PlayAimed(const PlanRunner& runner, const FairnessReport& report,
                      const PlanOutcome& base, const std::function<int()>& error) {
    std::vector<long> frames;
    for (const PressWindow& w : report.presses) {
        long f = std::max(0L, w.frame + w.aim + error());
        frames.push_back(frames.empty() ? f : std::max(f, frames.back() + 1));
    }
    std::vector<PressKey> keys = KeysFromRun(frames, base.track);
    // A press the plan made while the ball stood (at a barrier, waiting for a lift) stays tied
    // to its frame: moved later, the place on the plan's track would be a point of the plan's
    // own jump, which a ball still standing there never reaches, and the press would be lost.
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (!KeyAt(report.presses[i].frame, base.track).byPlace)
            keys[i] = PressKey{false, frames[i], 0, 0};
    return runner.Play(keys, base.result.frames + 600);
}

bool JitteredTry(const PlanRunner& runner, const FairnessReport& report, const PlanOutcome& base,
                 int attempt, const FairnessSettings& s) {
    std::mt19937_64 random(s.seed * 1000003u + static_cast<std::uint64_t>(report.level) * 7919u +
                           static_cast<std::uint64_t>(report.openedAfter) * 104729u +
                           static_cast<std::uint64_t>(attempt));
    std::uniform_int_distribution<int> error(-s.jitter, s.jitter);
    return PlayAimed(runner, report, base, [&] { return error(random); }).result.complete;
}

// Aims every press at the middle of its window; where the run then fails, the presses of the
// 2.5 s before the failure go back to the plan's frames, until it finishes.
bool AimPresses(const PlanRunner& runner, FairnessReport& report, const PlanOutcome& base) {
    for (PressWindow& w : report.presses) w.aim = (w.early + w.late) / 2;
    long lastTrouble = -1, reach = 150;
    for (std::size_t round = 0; round <= report.presses.size(); ++round) {
        PlanOutcome o = PlayAimed(runner, report, base, [] { return 0; });
        if (o.result.complete) return true;
        const long trouble = o.result.stalled ? o.result.troubleFrame : o.result.frames;
        // Failing at the same place again: the cause lies further back.
        reach = trouble <= lastTrouble ? reach * 2 : 150;
        lastTrouble = trouble;
        bool changed = false;
        for (std::size_t i = 0; i < report.presses.size(); ++i) {
            long at = o.pressFrames[i] >= 0 ? o.pressFrames[i] : report.presses[i].frame;
            if (report.presses[i].aim != 0 && at >= trouble - reach && at <= trouble) {
                report.presses[i].aim = 0;
                changed = true;
            }
        }
        if (!changed && reach > base.result.frames) break;
    }
    for (PressWindow& w : report.presses) w.aim = 0;
    return false;
}
}  // namespace

int FairnessReport::SmallestWindow() const {
    int m = std::numeric_limits<int>::max();
    for (const PressWindow& w : presses) m = std::min(m, w.Window());
    return presses.empty() ? 0 : m;
}

double FairnessReport::MedianWindow() const {
    if (presses.empty()) return 0;
    std::vector<int> w;
    for (const PressWindow& p : presses) w.push_back(p.Window());
    std::sort(w.begin(), w.end());
    std::size_t n = w.size();
    return n % 2 ? w[n / 2] : (w[n / 2 - 1] + w[n / 2]) / 2.0;
}

int FairnessReport::SmallestStarWindow() const {
    int m = std::numeric_limits<int>::max();
    for (const PressWindow& w : presses) m = std::min(m, w.StarWindow());
    return presses.empty() ? 0 : m;
}

double FairnessReport::ShortestLead() const {
    double m = 1e9;
    for (const PressWindow& w : presses)
        if (w.hazardFound) m = std::min(m, w.leadSeconds);
    return m;
}

int FairnessReport::PressesSeenLate(double minimumLead) const {
    return static_cast<int>(std::count_if(
        presses.begin(), presses.end(),
        [&](const PressWindow& w) { return w.hazardFound && w.leadSeconds < minimumLead; }));
}

double FairnessReport::Difficulty() const {
    double d = 0;
    for (const PressWindow& w : presses) d += 10.0 / w.Window();
    return d;
}

FairnessReport MeasureFairness(const PlanRunner& runner, const std::vector<long>& plan,
                               const FairnessSettings& s) {
    FairnessReport report;
    report.level = runner.Level();
    report.openedAfter = runner.OpenedAfter();
    PlanOutcome base = runner.PlayFrames(plan, 3 * 60 * 60);
    report.planCompletes = base.result.complete;
    report.stars = base.result.stars;
    report.frames = base.result.frames;
    if (!report.planCompletes) return report;
    std::vector<PressKey> keys = KeysFromRun(plan, base.track);
    report.presses.resize(plan.size());
    ForEachInParallel(plan.size(), s.threads, [&](std::size_t i) {
        report.presses[i] = MeasurePress(runner, plan, keys, i, base, s);
    });
    report.aimedCompletes = AimPresses(runner, report, base);
    std::vector<char> done(static_cast<std::size_t>(s.tries), 0);
    ForEachInParallel(done.size(), s.threads, [&](std::size_t t) {
        done[t] = JitteredTry(runner, report, base, static_cast<int>(t), s);
    });
    report.tries = s.tries;
    report.triesCompleted = static_cast<int>(std::count(done.begin(), done.end(), 1));
    return report;
}

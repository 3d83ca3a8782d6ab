#include "playtest/Fairness.h"

#include <algorithm>
#include <cmath>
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

// Where a failed run came to grief: the burst, the edge it fell from, the wall that held it.
Vec2 GriefPoint(const PlanOutcome& o, long pressFrame) {
    const std::vector<BallSample>& t = o.track;
    if (t.empty()) return {};
    Vec2 end = t.back().ball;
    if (o.result.fell) {
        float pressY = SampleAt(t, pressFrame).ball.y;
        for (auto it = t.rbegin(); it != t.rend(); ++it)
            if (it->ball.y >= pressY - 1.0f) return it->ball;
        return end;
    }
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
    if (!p.alive) p.grief = GriefPoint(o, frame);
    return p;
}

// The first frame of the plan's run in which the point is on screen.
long FirstSeen(const std::vector<BallSample>& track, Vec2 point) {
    for (std::size_t f = 0; f < track.size(); ++f) {
        const BallSample& s = track[f];
        float halfWidth = s.halfHeight * kScreenAspect;
        if (std::fabs(point.x - s.camera.x) <= halfWidth &&
            std::fabs(point.y - s.camera.y) <= s.halfHeight)
            return static_cast<long>(f);
    }
    return static_cast<long>(track.size());
}

PressWindow MeasurePress(const PlanRunner& runner, const std::vector<long>& plan,
                         const std::vector<PressKey>& keys, std::size_t i, const PlanOutcome& base,
                         const FairnessSettings& s) {
    PressWindow w;
    w.frame = plan[i];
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
    std::optional<Vec2> grief = lateGrief ? lateGrief : earlyGrief;
    if (grief) {
        w.hazardFound = true;
        w.hazard = *grief;
        long seen = FirstSeen(base.track, w.hazard);
        w.leadSeconds = static_cast<double>(w.frame + w.late - seen) / 60.0;
    }
    return w;
}

bool JitteredTry(const PlanRunner& runner, const FairnessReport& report, const PlanOutcome& base,
                 int attempt, const FairnessSettings& s) {
    std::mt19937_64 random(s.seed * 1000003u + static_cast<std::uint64_t>(report.level) * 7919u +
                           static_cast<std::uint64_t>(report.openedAfter) * 104729u +
                           static_cast<std::uint64_t>(attempt));
    std::uniform_int_distribution<int> error(-s.jitter, s.jitter);
    std::vector<PressKey> keys;
    for (const PressWindow& w : report.presses) {
        long middle = w.frame + (w.early + w.late) / 2;
        keys.push_back(KeyAt(std::max(0L, middle + error(random)), base.track));
    }
    return runner.Play(keys, base.result.frames + 600).result.complete;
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
    std::vector<char> done(static_cast<std::size_t>(s.tries), 0);
    ForEachInParallel(done.size(), s.threads, [&](std::size_t t) {
        done[t] = JitteredTry(runner, report, base, static_cast<int>(t), s);
    });
    report.tries = s.tries;
    report.triesCompleted = static_cast<int>(std::count(done.begin(), done.end(), 1));
    return report;
}

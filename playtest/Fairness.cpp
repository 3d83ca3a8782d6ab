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

// Keys for presses aimed at `frames` of the plan's run: tied to where the plan's ball was, as a
// player presses, and the second tap of a double jump to the first.
std::vector<PressKey> AimedKeys(const FairnessReport& report, const PlanOutcome& base,
                                const std::vector<long>& frames) {
    std::vector<PressKey> keys = KeysFromRun(frames, base.track);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const long planned = report.presses[i].frame;
        if (i > 0 && IsAirPress(planned, base.track)) {
            // The second tap keeps its own rhythm after the first.
            keys[i] = PressKey{false, frames[i], 0, 0, frames[i] - frames[i - 1]};
        } else if (!KeyAt(planned, base.track).byPlace) {
            // A press the plan made while the ball stood (at a barrier, waiting for a lift)
            // stays tied to its frame: moved later, the place on the plan's track would be a
            // point of the plan's own jump, which a ball still standing there never reaches.
            keys[i] = PressKey{false, frames[i], 0, 0};
        } else if (keys[i].afterPrevious >= 0) {
            keys[i] = KeyAt(frames[i], base.track);
        }
    }
    return keys;
}

// The plan's frames with every press moved by its aim and by `error()` frames, each after the
// one before it.
std::vector<long> AimedFrames(const FairnessReport& report, const std::function<int()>& error) {
    std::vector<long> frames;
    for (const PressWindow& w : report.presses) {
        long f = std::max(0L, w.frame + w.aim + error());
        frames.push_back(frames.empty() ? f : std::max(f, frames.back() + 1));
    }
    return frames;
}

PlanOutcome PlayAimed(const PlanRunner& runner, const FairnessReport& report,
                      const PlanOutcome& base, const std::function<int()>& error) {
    return runner.Play(AimedKeys(report, base, AimedFrames(report, error)),
                       base.result.frames + 600);
}

ReplayResult JitteredTry(const PlanRunner& runner, const FairnessReport& report,
                         const PlanOutcome& base, int attempt, const FairnessSettings& s) {
    std::mt19937_64 random(s.seed * 1000003u + static_cast<std::uint64_t>(report.level) * 7919u +
                           static_cast<std::uint64_t>(report.openedAfter) * 104729u +
                           static_cast<std::uint64_t>(attempt));
    std::uniform_int_distribution<int> error(-s.jitter, s.jitter);
    return PlayAimed(runner, report, base, [&] { return error(random); }).result;
}

FailedTry Failure(const ReplayResult& r) {
    const char* how = r.died ? "died" : r.fell ? "fell off" : r.stalled ? "stuck" : "out of frames";
    return {r.ballX, r.troubleFrame, how};
}

// Whether the ball lives on with press `i` moved by `shift`, the presses before it at their aims
// and the later ones where the plan made them.
bool AliveWithShift(const PlanRunner& runner, const FairnessReport& report, const PlanOutcome& base,
                    std::size_t i, int shift, const FairnessSettings& s) {
    FairnessReport trial = report;
    for (std::size_t j = i; j < trial.presses.size(); ++j)
        trial.presses[j].aim = j == i ? shift : 0;
    std::vector<long> frames = AimedFrames(trial, [] { return 0; });
    long stopAfter = frames[i] + s.aliveFrames + 60;
    PlanOutcome o =
        runner.Play(AimedKeys(trial, base, frames), base.result.frames + 600, stopAfter);
    if (o.track.empty() || o.pressFrames[i] < 0) return false;
    const ReplayResult& r = o.result;
    long last = static_cast<long>(o.track.size()) - 1;
    bool behind =
        !r.complete && o.track.back().ball.x < SampleAt(base.track, last).ball.x - s.keepUp;
    return r.complete || (!r.died && !r.fell && !r.stalled && !behind);
}

// Aims the presses in order as a player learns a level: each at the middle of the shifts that
// work with the presses before it at their aims.
bool AimPresses(const PlanRunner& runner, FairnessReport& report, const PlanOutcome& base,
                const FairnessSettings& s) {
    for (PressWindow& w : report.presses) w.aim = 0;
    for (std::size_t i = 0; i < report.presses.size(); ++i) {
        const PressWindow& w = report.presses[i];
        const int from = std::max(-s.maxShift, w.early - 8), to = std::min(s.maxShift, w.late + 8);
        std::vector<char> alive(static_cast<std::size_t>(to - from + 1), 0);
        ForEachInParallel(alive.size(), s.threads, [&](std::size_t k) {
            alive[k] = AliveWithShift(runner, report, base, i, from + static_cast<int>(k), s);
        });
        // Of the runs of working shifts, the one nearest the plan's own frame: the route the plan
        // took, whose timing the moving things after it are set to.
        int bestStart = 0, bestLength = 0, bestDistance = std::numeric_limits<int>::max();
        for (int k = 0; k < static_cast<int>(alive.size());) {
            if (!alive[static_cast<std::size_t>(k)]) {
                ++k;
                continue;
            }
            int end = k;
            while (end + 1 < static_cast<int>(alive.size()) &&
                   alive[static_cast<std::size_t>(end + 1)])
                ++end;
            int distance = from + k > 0 ? from + k : from + end < 0 ? -(from + end) : 0;
            if (distance < bestDistance)
                bestDistance = distance, bestStart = k, bestLength = end - k + 1;
            k = end + 1;
        }
        if (bestLength > 0) report.presses[i].aim = from + bestStart + (bestLength - 1) / 2;
    }
    return PlayAimed(runner, report, base, [] { return 0; }).result.complete;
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
    report.aimedCompletes = AimPresses(runner, report, base, s);
    std::vector<ReplayResult> tries(static_cast<std::size_t>(s.tries));
    ForEachInParallel(tries.size(), s.threads, [&](std::size_t t) {
        tries[t] = JitteredTry(runner, report, base, static_cast<int>(t), s);
    });
    report.tries = s.tries;
    for (const ReplayResult& r : tries) {
        if (r.complete)
            ++report.triesCompleted;
        else
            report.failedTries.push_back(Failure(r));
    }
    return report;
}

/*
 * Plays randomised variations of a plan in parallel and reports where the ball stopped getting
 * anywhere along x. Each run draws from its own generator and writes to its own slot, and the
 * slots are gathered in run order afterwards, so the thread count does not decide the order of the
 * results. FirstStuckFrame is asked first; a run where it finds nothing is then checked for a ball
 * held in place until it died.
 */
#include "playtest/TrapFinder.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "level_run/BallMovement.h"
#include "playtest/Parallel.h"

namespace {
// The sequence is built from the settings' seed, the runner's level and OpenedAfter, and the run
// number, with nothing taken from other runs. That is why one run can be repeated alone.
std::mt19937_64 RunRandom(const TrapSettings& s, const PlanRunner& runner, int run) {
    std::seed_seq seq{
        static_cast<std::uint64_t>(s.seed), static_cast<std::uint64_t>(runner.Level()),
        static_cast<std::uint64_t>(runner.OpenedAfter()), static_cast<std::uint64_t>(run)};
    return std::mt19937_64(seq);
}

// One run: the plan up to a random frame, then random taps.
std::vector<long> RandomPresses(std::mt19937_64& random, const std::vector<long>& plan, long leave,
                                long frames, double tapsPerSecond) {
    std::vector<long> presses;
    for (long f : plan)
        if (f < leave) presses.push_back(f);
    // A chance per frame at 60 frames a second: 1.5 taps a second gives 0.025.
    std::bernoulli_distribution tap(tapsPerSecond / 60.0);
    std::bernoulli_distribution twice(0.4);
    std::uniform_int_distribution<long> gap(6, 20);
    for (long f = leave; f < frames; ++f) {
        if (!tap(random)) continue;
        presses.push_back(f);
        if (twice(random)) {
            // The gap moves the loop's own frame, so no other tap is drawn between the two of a
            // pair and the presses stay in rising order.
            f += gap(random);
            presses.push_back(f);
        }
    }
    return presses;
}
// Whether the ball stayed within `distance` of its last x for (nearly) `seconds` before the end.
bool HeldToTheEnd(const std::vector<BallSample>& track, float distance, float seconds) {
    // Five frames of slack: 2 seconds ask for 115 frames instead of 120. The size check below
    // keeps the backward walk from going under index 0.
    long frames = std::lround(seconds * 60) - 5;
    long n = static_cast<long>(track.size());
    if (n <= frames) return false;
    float lo = track.back().ball.x, hi = lo;
    for (long f = n - 1; f >= n - 1 - frames; --f) {
        lo = std::min(lo, track[static_cast<std::size_t>(f)].ball.x);
        hi = std::max(hi, track[static_cast<std::size_t>(f)].ball.x);
    }
    return hi - lo <= distance;
}
}  // namespace

long FirstStuckFrame(const std::vector<BallSample>& track, long frames, float distance) {
    // Walk a window of the last `frames` samples, keeping its lowest and highest x.
    long n = static_cast<long>(track.size());
    long start = 0;
    for (long f = 1; f < n; ++f) {
        // The window [start, f] holds x within `distance` of each other: move start up until so.
        float lo = track[static_cast<std::size_t>(f)].ball.x, hi = lo;
        // Lowest and highest are rebuilt backwards from f, since a running pair could not shrink
        // when old samples drop out. With distance 1 and x of 0, 0.4, 1.2, frame 2 keeps 0.4 but
        // not 0, so start becomes 1. The walk need not pass the old start: what did not fit the
        // shorter window cannot fit a longer one.
        long s = f;
        while (s > start) {
            float x = track[static_cast<std::size_t>(s - 1)].ball.x;
            if (std::max(hi, x) - std::min(lo, x) > distance) break;
            lo = std::min(lo, x);
            hi = std::max(hi, x);
            --s;
        }
        start = s;
        if (f - start >= frames) return f;
    }
    return -1;
}

TrapSearch FindTraps(const PlanRunner& runner, const std::vector<long>& plan,
                     const TrapSettings& s) {
    TrapSearch search;
    search.runs = s.runs;
    const long frames = s.seconds * 60;
    const long stuck = std::lround(s.stuckSeconds * 60);
    // A run may leave up to 60 frames after the last planned press: a plan ending at 500 gives
    // 560, if the run is that long. With no plan it may leave at any frame.
    const long planEnd = plan.empty() ? frames : std::min(frames, plan.back() + 60);
    PlanRunner quiet = runner;
    quiet.SetStallFrames(0);
    std::vector<Trap> found(static_cast<std::size_t>(s.runs)), held(found.size());
    ForEachInParallel(found.size(), s.threads, [&](std::size_t i) {
        int run = static_cast<int>(i);
        std::mt19937_64 random = RunRandom(s, runner, run);
        // Drawn before the presses from the same generator; changing the order of the draws would
        // change what every run number plays.
        long leave = std::uniform_int_distribution<long>(0, planEnd)(random);
        std::vector<long> presses = RandomPresses(random, plan, leave, frames, s.tapsPerSecond);
        PlanOutcome o = quiet.PlayFrames(presses, frames);
        long at = FirstStuckFrame(o.track, stuck, s.stuckDistance);
        if (at >= 0) {
            found[i] = Trap{runner.Level(),
                            runner.OpenedAfter(),
                            run,
                            leave,
                            at,
                            o.track[static_cast<std::size_t>(at)].ball};
            return;
        }
        // Reached only without a trap, so a run lands in at most one of the two lists. Here the
        // frame reported is the track's last.
        if (o.result.died && !o.track.empty() &&
            HeldToTheEnd(o.track, BallMovement::kHeldDistance, BallMovement::kHeldSeconds)) {
            long end = static_cast<long>(o.track.size()) - 1;
            held[i] =
                Trap{runner.Level(), runner.OpenedAfter(), run, leave, end, o.track.back().ball};
        }
    });
    // A slot nobody filled still has level 0, which marks a run that found nothing.
    for (const Trap& t : found)
        if (t.level) search.traps.push_back(t);
    for (const Trap& t : held)
        if (t.level) search.held.push_back(t);
    return search;
}

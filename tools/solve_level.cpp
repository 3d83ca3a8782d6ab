// Finds jump timings that finish a level without dying, collecting as many coins as it can, by
// replaying tries on the deterministic headless engine, and writes them as a replay.
//
//   build/solve_level [--content DIR] [--out DIR] [--threads N] [--start FILE] [--repair FILE]
//                     [--clocks] [--opened F] LEVEL...  (or "all")
//
// --opened F solves the level opened after F frames in the menus (the shortest way in without
// it) and writes levelNN.openedF.txt; like --clocks, it stops at the first plan that finishes.
//
// --clocks proves a ghost level at every clock value it is proven for (ClockOpenings): where the
// level's replay does not finish when the level opens after that many frames in the menus, it
// repairs the replay from that clock (to the flag; coins are the main replay's job) and writes
// levelNN.openedF.txt with its "# opened after F frames" header.
//
// --repair takes a replay that no longer finishes (a level changed, or it opens at another game
// clock): it keeps the replay up to shortly before where it fails and, after every fix the search
// tries, tries the rest of the old replay too.
//
// The search: play the plan; where the ball dies, falls or gets stuck, try a jump or a double
// jump in the frames before, keep the try that gets farthest (coins break ties), and back off the
// last jump when nothing helps. Once the flag is reached, try one more jump at each moment of the
// run and keep those that add coins. Tries run in parallel; each has an engine of its own.
// A level it cannot finish gets its farthest try written as levelNN.partial.txt beside the replays.

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "app/LevelOpener.h"
#include "app/ReplayRunner.h"
#include "playtest/LevelPlans.h"
#include "playtest/Parallel.h"
#include "playtest/PlanRunner.h"
#include "playtest/ReplayFiles.h"
#include "playtest/ToolArgs.h"

namespace {
using Plan = std::vector<long>;  // frames with a jump press, sorted

struct Solver {
    std::filesystem::path content;
    int level = 1;
    unsigned threads = 1;
    long maxFrames = 3 * 60 * 60;
    std::atomic<long> tries{0};
    long openedAfterExtra = 0;  // frames in the menus past the shortest way in
    bool finishOnly = false;    // stop at the first plan that reaches the flag
    Plan seed;                  // a replay to repair: its later jumps are tried after every fix

    // The seed's jumps from frame `from` on, added to `p`.
    Plan WithSeedFrom(Plan p, long from) const {
        for (long f : seed)
            if (f >= from) p.push_back(f);
        return With(std::move(p), {});
    }

    long Opening() const { return ShortestOpening(level) + openedAfterExtra; }

    ReplayResult Play(const Plan& plan) {
        ++tries;
        return PlanRunner(content, level, Opening()).PlayFrames(plan, maxFrames).result;
    }

    std::vector<ReplayResult> PlayAll(const std::vector<Plan>& plans) {
        std::vector<ReplayResult> out(plans.size());
        ForEachInParallel(plans.size(), threads, [&](std::size_t i) { out[i] = Play(plans[i]); });
        return out;
    }

    // Plays the candidates and keeps the best that reaches the flag, if it beats `best`.
    bool KeepBest(const std::vector<Plan>& cands, Plan& plan, ReplayResult& best) {
        std::vector<ReplayResult> results = PlayAll(cands);
        bool improved = false;
        for (std::size_t i = 0; i < cands.size(); ++i)
            if (results[i].complete && Score(results[i]) > Score(best)) {
                plan = cands[i];
                best = results[i];
                improved = true;
            }
        return improved;
    }

    static double Score(const ReplayResult& r) {
        if (r.complete) return 1e7 + r.tally * 1e4 - static_cast<double>(r.frames);
        return r.ballX * 10.0 + r.tally;
    }

    static Plan With(Plan p, std::initializer_list<long> add) {
        for (long f : add)
            if (f >= 0) p.push_back(f);
        std::sort(p.begin(), p.end());
        p.erase(std::unique(p.begin(), p.end()), p.end());
        return p;
    }

    // Jumps and double jumps in the frames before the trouble.
    // The plan with jump j moved by `shift` frames, or left out when the shift is 0.
    static Plan Moved(Plan p, std::size_t j, long shift) {
        if (shift == 0)
            p.erase(p.begin() + static_cast<long>(j));
        else
            p[j] += shift;
        return With(std::move(p), {});
    }

    // With a seed, each try also goes on with the seed's jumps after it, so a repair keeps the
    // rest of the old run where it still works.
    std::vector<Plan> Candidates(const Plan& plan, const ReplayResult& r) const {
        std::vector<Plan> out;
        long end = r.troubleFrame;
        long window = r.fell ? 150 : 100;
        long from = std::max(plan.empty() ? 0L : plan.back() + 1, end - window);
        for (long t = from; t < end; t += 2) {
            out.push_back(With(plan, {t}));
            for (long d : {8L, 14L, 20L, 28L}) out.push_back(With(plan, {t, t + d}));
        }
        if (seed.empty()) return out;
        std::size_t own = out.size();
        for (std::size_t i = 0; i < own; ++i)
            out.push_back(WithSeedFrom(out[i], out[i].back() + 6));
        for (long t = from; t < end; ++t) out.push_back(WithSeedFrom(plan, t));
        return out;
    }

    Plan Solve(Plan plan, ReplayResult& best) {
        best = Play(plan);
        std::set<Plan> banned;
        for (int round = 0; round < 300 && !best.complete; ++round) {
            std::vector<Plan> cands;
            for (Plan& c : Candidates(plan, best))
                if (!banned.count(c)) cands.push_back(std::move(c));
            std::vector<ReplayResult> results = PlayAll(cands);
            std::size_t pick = cands.size();
            for (std::size_t i = 0; i < cands.size(); ++i)
                if (Score(results[i]) > Score(pick < cands.size() ? results[pick] : best)) pick = i;
            if (pick < cands.size()) {
                plan = cands[pick];
                best = results[pick];
                continue;
            }
            if (plan.empty()) break;  // nothing helps even from the start
            banned.insert(plan);
            plan.pop_back();  // back off the last jump and look again
            best = Play(plan);
        }
        if (finishOnly) return plan;
        if (best.complete) ImproveCoins(plan, best);
        if (best.complete && best.tally < best.total) HuntMissedCoins(plan, best);
        return plan;
    }

    // Around each coin still missing: every single and double jump in the two seconds before
    // the ball gets there, and every jump there moved by up to 15 frames or left out.
    void HuntMissedCoins(Plan& plan, ReplayResult& best) {
        PlanOutcome run = PlanRunner(content, level, Opening()).PlayFrames(plan, maxFrames);
        for (float coinX : run.coinsLeft) {
            std::fprintf(stderr, "solve_level: level %d: looking for the coin at x %.1f\n", level,
                         coinX);
            long reach = 0;
            while (reach < static_cast<long>(run.track.size()) &&
                   run.track[static_cast<std::size_t>(reach)].ball.x < coinX)
                ++reach;
            std::vector<Plan> cands;
            for (long t = std::max(0L, reach - 120); t <= reach; ++t) {
                cands.push_back(With(plan, {t}));
                for (long d = 5; d <= 30; d += 3) cands.push_back(With(plan, {t, t + d}));
            }
            for (std::size_t j = 0; j < plan.size(); ++j)
                if (plan[j] >= reach - 150 && plan[j] <= reach + 10)
                    for (long shift = -15; shift <= 15; ++shift)
                        cands.push_back(Moved(plan, j, shift));
            KeepBest(cands, plan, best);
        }
    }

    // One more jump (or double jump) anywhere that still reaches the flag with more coins.
    void ImproveCoins(Plan& plan, ReplayResult& best) {
        bool improved = true;
        while (improved && best.tally < best.total) {
            std::vector<Plan> cands;
            for (long t = 0; t < best.frames; t += 3)
                for (long d : {0L, 10L, 18L})
                    cands.push_back(d ? With(plan, {t, t + d}) : With(plan, {t}));
            // Or one of the jumps a little earlier or later, or not at all.
            for (std::size_t j = 0; j < plan.size(); ++j)
                for (long shift : {-12L, -8L, -5L, -3L, -1L, 1L, 3L, 5L, 8L, 12L, 0L})
                    if (plan[j] + shift >= 0) cands.push_back(Moved(plan, j, shift));
            improved = KeepBest(cands, plan, best);
        }
    }
};

bool WriteReplay(const std::filesystem::path& file, int level, const Plan& plan,
                 const ReplayResult& r, long openedAfter = -1) {
    PlanFile p;
    p.openedAfter = openedAfter < 0 ? ShortestOpening(level) : openedAfter;
    p.frames = plan;
    return WritePlan(file, level, p, {"found by solve_level: " + DescribeReplay(r)});
}

Plan RepairFrom(Solver& s, const Plan& seed) {
    s.seed = seed;
    ReplayResult failed = s.Play(seed);
    Plan first;
    for (long f : seed)
        if (f < failed.troubleFrame - 150) first.push_back(f);
    return first;
}

// Every clock value of the level where its replay fails gets a repaired replay of its own.
int SolveClocks(Solver& s, const std::filesystem::path& content,
                const std::filesystem::path& outDir) {
    PlanFile main;
    std::string error;
    if (!ReadPlan(ReplayFile(content, s.level, ShortestOpening(s.level)), s.level, main, error)) {
        std::fprintf(stderr, "solve_level: %s\n", error.c_str());
        return 1;
    }
    int failures = 0;
    std::vector<long> openings = ClockOpenings(content, s.level, kClockValues);
    for (std::size_t k = 1; k < openings.size(); ++k) {
        s.openedAfterExtra = openings[k] - ShortestOpening(s.level);
        s.finishOnly = true;
        std::filesystem::path file = outDir / ReplayFile(content, s.level, openings[k]).filename();
        if (s.Play(main.frames).complete) {
            std::filesystem::remove(file);  // the main replay holds here
            std::printf("level %d opened after %ld: the replay finishes\n", s.level, openings[k]);
            continue;
        }
        ReplayResult r;
        Plan plan = s.Solve(RepairFrom(s, main.frames), r);
        bool written = r.complete && WriteReplay(file, s.level, plan, r, openings[k]);
        failures += !written;
        std::printf("level %d opened after %ld: %s%s\n", s.level, openings[k],
                    DescribeReplay(r).c_str(), written ? "" : " - no replay written");
        std::fflush(stdout);
    }
    return failures;
}

// The jump frames of a replay; an unreadable one stops the tool with its error.
Plan ReadFrames(const std::string& file, int level) {
    PlanFile plan;
    std::string error;
    if (!ReadPlan(file, level, plan, error)) {
        std::fprintf(stderr, "solve_level: %s\n", error.c_str());
        std::exit(1);
    }
    return plan.frames;
}
}  // namespace

int main(int argc, char** argv) {
    ToolArgs args;
    std::filesystem::path outDir;
    std::string start, repair;
    bool clocks = false;
    long opened = -1;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool more = i + 1 < argc, ok = true;
        if (a == "--out" && more)
            outDir = argv[++i];
        else if (a == "--start" && more)
            start = argv[++i];
        else if (a == "--repair" && more)
            repair = argv[++i];
        else if (a == "--clocks")
            clocks = true;
        else if (a == "--opened")
            ok = TakeNumber(argc, argv, i, 0, opened);
        else
            ok = args.Take(argc, argv, i);
        if (!ok) {
            std::fprintf(stderr,
                         "usage: solve_level [--content DIR] [--out DIR] [--threads N] [--start "
                         "FILE] [--repair FILE] [--clocks] [--opened F] LEVEL|FROM-TO|all...\n");
            return 2;
        }
    }
    const unsigned threads = args.threads;
    const std::vector<int>& levels = args.levels;
    std::filesystem::path content = args.ContentRoot(argv[0]);
    if (content.empty() || levels.empty()) {
        std::fprintf(stderr, "solve_level: no content folder or no level given\n");
        return 2;
    }
    if (outDir.empty()) outDir = content / "replays";
    int failures = 0;
    for (int level : levels) {
        Solver s;
        s.content = content;
        s.level = level;
        s.threads = threads;
        if (clocks) {
            failures += SolveClocks(s, content, outDir);
            continue;
        }
        if (opened >= 0) s.openedAfterExtra = std::max(0L, opened - ShortestOpening(level));
        s.finishOnly = s.openedAfterExtra > 0;  // coins are the main replay's job
        ReplayResult r;
        Plan first = start.empty() ? Plan{} : ReadFrames(start, level);
        // Keep the seed up to a little before where it fails now; search on from there.
        if (!repair.empty()) first = RepairFrom(s, ReadFrames(repair, level));
        Plan plan = s.Solve(first, r);
        char name[48];
        std::string file = ReplayFile(content, level, s.Opening()).filename().string();
        bool written = r.complete && WriteReplay(outDir / file, level, plan, r, s.Opening());
        std::string partial;
        if (!r.complete) {
            ++failures;
            // The farthest try, so the author can watch where it goes wrong or seed --start.
            std::snprintf(name, sizeof name, "level%02d.partial.txt", level);
            if (WriteReplay(outDir / name, level, plan, r))
                partial = ", farthest try in " + std::string(name);
        }
        std::printf("%s (%ld tries)%s%s\n", DescribeReplay(r).c_str(), s.tries.load(),
                    written ? "" : " - no replay written", partial.c_str());
        std::fflush(stdout);
    }
    return failures ? 1 : 0;
}

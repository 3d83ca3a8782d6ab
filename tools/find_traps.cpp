// Looks for traps in levels: random-input runs that leave the ball alive and stuck in one place.
//
//   build/find_traps [--content DIR] [--threads N] [--runs N] [--seconds S] [--seed S]
//                    LEVEL|FROM-TO|all...
//
// Each run follows the level's replay (at every opening the level is proven for) up to a random
// frame and then taps at random. Prints every trap with what replays it; exits 1 if any was found.

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "playtest/LevelPlans.h"
#include "playtest/ToolArgs.h"
#include "playtest/TrapFinder.h"

int main(int argc, char** argv) {
    ToolArgs args;
    TrapSettings settings;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool ok = a == "--runs"      ? TakeNumber(argc, argv, i, 1, settings.runs)
                  : a == "--seconds" ? TakeNumber(argc, argv, i, 1, settings.seconds)
                  : a == "--seed"    ? TakeNumber(argc, argv, i, 0, settings.seed)
                                     : args.Take(argc, argv, i);
        if (!ok) {
            std::fprintf(stderr,
                         "usage: find_traps [--content DIR] [--threads N] [--runs N] [--seconds S] "
                         "[--seed S] LEVEL|FROM-TO|all...\n");
            return 2;
        }
    }
    settings.threads = args.threads;
    const std::vector<int>& levels = args.levels;
    std::filesystem::path content = args.ContentRoot(argv[0]);
    if (content.empty() || levels.empty()) {
        std::fprintf(stderr, "find_traps: no content folder or no level given\n");
        return 2;
    }
    int traps = 0;
    for (int level : levels) {
        std::vector<LevelPlan> plans;
        std::string error;
        if (!LevelPlans(content, level, plans, error)) {
            std::fprintf(stderr, "find_traps: level %d: %s\n", level, error.c_str());
            return 1;
        }
        // The runs are shared out over the openings, so every clock value is tried.
        TrapSettings each = settings;
        each.runs = std::max(1, (settings.runs + static_cast<int>(plans.size()) - 1) /
                                    static_cast<int>(plans.size()));
        int runs = 0;
        std::vector<Trap> found, held;
        for (const LevelPlan& p : plans) {
            TrapSearch s =
                FindTraps(PlanRunner(content, level, p.plan.openedAfter), p.plan.frames, each);
            runs += s.runs;
            found.insert(found.end(), s.traps.begin(), s.traps.end());
            held.insert(held.end(), s.held.begin(), s.held.end());
        }
        std::printf("level %d: %d runs of %ld s, %zu traps, %zu held until the ball burst\n", level,
                    runs, settings.seconds, found.size(), held.size());
        auto print = [&](const char* what, const Trap& t) {
            std::printf(
                "  %s at x %.1f y %.1f (frame %ld; opened after %ld, run %d of seed %llu, "
                "random from frame %ld)\n",
                what, t.where.x, t.where.y, t.frame, t.openedAfter, t.run,
                static_cast<unsigned long long>(settings.seed), t.leftPlanAt);
        };
        for (const Trap& t : found) print("trap", t);
        for (const Trap& t : held) print("held", t);
        std::fflush(stdout);
        traps += static_cast<int>(found.size());
    }
    return traps ? 1 : 0;
}

// Finds jump timings that finish a level without dying, collecting as many coins as it can, by
// replaying tries on the deterministic headless engine, and writes them as a replay.
//
//   build/solve_level [--content DIR] [--threads N] [--out DIR] LEVEL...   (or "all")
//
// The search: play the plan; where the ball dies or falls, try a jump (or a double jump) in the
// frames before, keep the try that gets farthest (coins break ties), and back off a jump when
// nothing helps. Once the flag is reached, try one more jump at each moment of the run and keep
// those that add coins.

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/GameSetup.h"
#include "app/InputScript.h"
#include "app/ReplayRunner.h"
#include "engine/core/Engine.h"
#include "engine/store/KeyValueStore.h"

namespace {
using Plan = std::vector<long>;  // frames with a jump press, sorted

struct Solver {
    std::filesystem::path content;
    int level;
    long maxFrames = 3 * 60 * 60;
    int tries = 0;

    ReplayResult Play(const Plan& plan) {
        ++tries;
        std::string text, error;
        for (long f : plan) text += std::to_string(f) + " press Jump\n";
        auto script = InputScript::Parse(text, "plan", error);
        auto engine = CreateGame(content, std::make_unique<KeyValueStore>());
        return PlayReplay(*engine, *script, level, maxFrames);
    }

    static double Score(const ReplayResult& r) {
        if (r.complete) return 1e7 + r.tally * 1e4 - static_cast<double>(r.frames);
        return r.ballX * 10.0 + r.tally;
    }

    static Plan With(Plan p, std::initializer_list<long> add) {
        for (long f : add) p.push_back(f);
        std::sort(p.begin(), p.end());
        p.erase(std::unique(p.begin(), p.end()), p.end());
        return p;
    }

    // Jumps and double jumps in the frames before a failure.
    std::vector<Plan> Candidates(const Plan& plan, long failFrame) {
        std::vector<Plan> out;
        long from = std::max(plan.empty() ? 0L : plan.back() + 1, failFrame - 90);
        for (long t = from; t < failFrame; t += 3) {
            out.push_back(With(plan, {t}));
            for (long d : {10L, 18L, 28L}) out.push_back(With(plan, {t, t + d}));
        }
        return out;
    }

    Plan Solve(ReplayResult& best) {
        Plan plan;
        best = Play(plan);
        std::set<Plan> banned;
        for (int round = 0; round < 400 && !best.complete; ++round) {
            Plan bestPlan;
            ReplayResult bestTry = best;
            for (const Plan& c : Candidates(plan, best.frames)) {
                if (banned.count(c)) continue;
                ReplayResult r = Play(c);
                if (Score(r) > Score(bestTry)) {
                    bestTry = r;
                    bestPlan = c;
                }
            }
            if (!bestPlan.empty()) {
                plan = bestPlan;
                best = bestTry;
                continue;
            }
            if (plan.empty()) break;  // nothing helps even from the start
            banned.insert(plan);
            plan.pop_back();  // back off the last jump and look again
            best = Play(plan);
        }
        if (best.complete) ImproveCoins(plan, best);
        return plan;
    }

    void ImproveCoins(Plan& plan, ReplayResult& best) {
        for (long t = 0; t < best.frames && best.tally < best.total; t += 4) {
            for (long d : {0L, 14L}) {
                Plan c = d ? With(plan, {t, t + d}) : With(plan, {t});
                if (c == plan) continue;
                ReplayResult r = Play(c);
                if (r.complete && r.tally > best.tally) {
                    plan = c;
                    best = r;
                    break;
                }
            }
        }
    }
};

bool WriteReplay(const std::filesystem::path& file, int level, const Plan& plan,
                 const ReplayResult& r) {
    std::ofstream out(file);
    out << "# level " << level << "\n# found by solve_level: " << DescribeReplay(r) << "\n";
    for (long f : plan) out << f << " press Jump\n";
    return static_cast<bool>(out);
}
}  // namespace

int main(int argc, char** argv) {
    std::optional<std::string> contentArg;
    std::filesystem::path outDir;
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<int> levels;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--content" && i + 1 < argc) contentArg = argv[++i];
        else if (a == "--out" && i + 1 < argc) outDir = argv[++i];
        else if (a == "--threads" && i + 1 < argc) threads = static_cast<unsigned>(std::stoi(argv[++i]));
        else if (a == "all") for (int l = 1; l <= 30; ++l) levels.push_back(l);
        else if (std::all_of(a.begin(), a.end(), ::isdigit) && !a.empty()) levels.push_back(std::stoi(a));
        else {
            std::fprintf(stderr, "usage: solve_level [--content DIR] [--out DIR] [--threads N] LEVEL...|all\n");
            return 2;
        }
    }
    std::filesystem::path content = FindContentRoot(contentArg, argv[0]);
    if (content.empty() || levels.empty()) {
        std::fprintf(stderr, "solve_level: no content folder or no level given\n");
        return 2;
    }
    if (outDir.empty()) outDir = content / "replays";
    std::atomic<std::size_t> next{0};
    std::atomic<int> failures{0};
    std::mutex printing;
    auto work = [&] {
        for (std::size_t i = next++; i < levels.size(); i = next++) {
            Solver s{content, levels[i]};
            ReplayResult r;
            Plan plan = s.Solve(r);
            char name[32];
            std::snprintf(name, sizeof name, "level%02d.txt", levels[i]);
            bool written = r.complete && WriteReplay(outDir / name, levels[i], plan, r);
            if (!r.complete) ++failures;
            std::lock_guard<std::mutex> lock(printing);
            std::printf("%s (%d tries)%s\n", DescribeReplay(r).c_str(), s.tries,
                        written ? "" : " - no replay written");
            std::fflush(stdout);
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < std::min<unsigned>(threads, static_cast<unsigned>(levels.size())); ++t)
        pool.emplace_back(work);
    for (auto& t : pool) t.join();
    return failures ? 1 : 0;
}

// Measures how fair each level is to a person, on its replays opened from Home, and writes the
// table of content/levels/FAIRNESS.md.
//
//   build/fairness [--content DIR] [--threads N] [--tries N] [--trap-runs N] [--out FILE]
//                  [--presses] LEVEL|FROM-TO|all...
//
// For every plan of a level (one per clock value it is proven for, see LevelPlans) it finds each
// press's window, the hazard the press avoids and how early that came on screen, and the share of
// tries that finish with every press off by a random -2..+2 frames; then it runs the trap finder.
// --presses prints every press's figures too, and where the jittered tries that fail end.

#include "playtest/Fairness.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "playtest/LevelPlans.h"
#include "playtest/ToolArgs.h"
#include "playtest/TrapFinder.h"

namespace {
// Shared by the LATE mark in PrintPresses, the Late column in Row and the wording of Table, so
// changing it moves all three together.
constexpr double kMinimumLead = 0.4;  // seconds a hazard should be on screen before the press

// Filled by MeasureLevel and read by Row, ClockRows and main. An empty `reports` means the level
// could not be measured, and main stops on it before Row takes the first report.
struct LevelFigures {
    int level = 0;
    std::vector<FairnessReport> reports;  // one per plan, the main (shortest opening) first
    int trapRuns = 0, traps = 0, held = 0;
    bool allComplete = true;
};

// ParseArgs fills this from its own options and from ToolArgs. An empty `out` means that no table
// file is written and only the console rows appear.
struct Options {
    std::filesystem::path content, out;
    FairnessSettings fairness;
    TrapSettings traps;
    bool presses = false;
    std::vector<int> levels;
};

// Gives the number of decimals that `digits` asks for, where a plain stream would switch to six
// significant digits: 12.345 with 1 digit becomes "12.3", and 3 becomes "3.0".
std::string Fixed(double v, int digits) {
    char b[32];
    std::snprintf(b, sizeof b, "%.*f", digits, v);
    return b;
}

// A lead of 1e8 seconds or more stands for no lead at all and prints as a dash. Row starts its
// minimum at 1e9, above that limit, so a level without a real lead gets the dash too.
std::string Lead(double seconds) {
    return seconds >= 1e8 ? "-" : Fixed(seconds, 2) + " s";
}

// Where the jittered tries that fail come to grief, grouped by the unit of x, each with the last
// press made before it: the press to look at first.
void PrintFailedTries(const FairnessReport& r) {
    // Floor puts x 12.2 and 12.7 under key 12, printed as "12-13", and -0.5 under -1, where a
    // plain cast would give 0 and mix it with the unit above. The map keeps the groups in order of
    // x. It holds pointers into r.failedTries, which must stay unchanged until the printing is
    // done.
    std::map<long, std::vector<const FailedTry*>> byX;
    for (const FailedTry& f : r.failedTries) byX[std::lround(std::floor(f.x))].push_back(&f);
    for (const auto& [x, fails] : byX) {
        // A group is created by its first push, so it has a front. That first try's cause and
        // frame are printed for the whole group; the others in it may have ended differently.
        const FailedTry& f = *fails.front();
        // The loop lets the last match win, so it finds the latest press only while r.presses is
        // in frame order. It stays null when the try ended before the first press, and the line
        // then leaves the press out.
        const PressWindow* before = nullptr;
        for (const PressWindow& w : r.presses)
            if (w.frame <= f.frame) before = &w;
        std::printf("    %zu of %d jittered tries end at x %ld-%ld (%s, frame %ld)", fails.size(),
                    r.tries, x, x + 1, f.how, f.frame);
        if (before)
            std::printf(", after the press at frame %ld (x %.1f)", before->frame, before->ball.x);
        std::printf("\n");
    }
}

void PrintPresses(const FairnessReport& r) {
    std::printf("  opened after %ld: %s, %zu presses, %s\n", r.openedAfter,
                r.planCompletes ? "finishes" : "DOES NOT FINISH", r.presses.size(),
                r.aimedCompletes ? "aimed at the windows' middles it finishes"
                                 : "aimed at the plan's own frames");
    for (const PressWindow& w : r.presses) {
        std::printf("    frame %5ld at x %6.1f y %4.1f: window %+d..%+d (%d), aim %+d, 3-star %d",
                    w.frame, w.ball.x, w.ball.y, w.early, w.late, w.Window(), w.aim,
                    w.StarWindow());
        // The hazard figures are printed only when a hazard was found for the press. A lead of
        // exactly kMinimumLead is not marked LATE.
        if (w.hazardFound)
            std::printf(", hazard at x %.1f y %.1f on screen %.2f s before the last frame%s",
                        w.hazard.x, w.hazard.y, w.leadSeconds,
                        w.leadSeconds < kMinimumLead ? " (LATE)" : "");
        std::printf("\n");
    }
    PrintFailedTries(r);
}

LevelFigures MeasureLevel(int level, const Options& o, std::string& error) {
    LevelFigures figures;
    figures.level = level;
    std::vector<LevelPlan> plans;
    // Returning with no reports is the failure signal, and `error` carries the reason. Past this
    // point `plans` must not be empty, as its size is a divisor below.
    if (!LevelPlans(o.content, level, plans, error)) return figures;
    for (const LevelPlan& p : plans) {
        PlanRunner runner(o.content, level, p.plan.openedAfter);
        FairnessReport r = MeasureFairness(runner, p.plan.frames, o.fairness);
        // One plan that does not finish turns this false for good, but the remaining plans are
        // still measured, so the row covers all the clock values.
        figures.allComplete = figures.allComplete && r.planCompletes;
        if (o.presses) PrintPresses(r);
        figures.reports.push_back(std::move(r));
    }
    // A copy, so that o.traps.runs keeps the level's total, which Table quotes. The share per plan
    // is rounded up: 100 runs over 3 plans give (100 + 2) / 3 = 34 each, 102 in all.
    TrapSettings each = o.traps;
    each.runs = std::max(
        1, (o.traps.runs + static_cast<int>(plans.size()) - 1) / static_cast<int>(plans.size()));
    for (const LevelPlan& p : plans) {
        TrapSearch s =
            FindTraps(PlanRunner(o.content, level, p.plan.openedAfter), p.plan.frames, each);
        figures.trapRuns += s.runs;
        figures.traps += static_cast<int>(s.traps.size());
        figures.held += static_cast<int>(s.held.size());
        // Traps are listed one by one, ahead of the level's row, which main prints after this
        // returns; held runs are only counted.
        for (const Trap& t : s.traps)
            std::printf("  level %d: trap at x %.1f y %.1f (opened after %ld, run %d)\n", level,
                        t.where.x, t.where.y, t.openedAfter, t.run);
    }
    return figures;
}

// One row per level: the worst figures over its clock values; stars and difficulty of the main
// replay.
std::string Row(const LevelFigures& f) {
    const FairnessReport& main = f.reports.front();
    // The starting values lose to any real figure, so the first report replaces them. Each figure
    // is then worsened on its own, and one row can mix clock values: windows 5 and 3 with shares
    // 0.90 and 0.95 give 3 and 90 %.
    int smallest = 1 << 30, late = 0;
    double median = 1e9, share = 1, lead = 1e9;
    for (const FairnessReport& r : f.reports) {
        smallest = std::min(smallest, r.SmallestWindow());
        median = std::min(median, r.MedianWindow());
        share = std::min(share, r.JitterShare());
        lead = std::min(lead, r.ShortestLead());
        late = std::max(late, r.PressesSeenLate(kMinimumLead));
    }
    std::ostringstream row;
    // The order of these thirteen cells must match the header in Table.
    row << "| " << f.level << " | " << f.reports.size() << " | " << (main.frames / 60) << " s | "
        << main.presses.size() << " | " << smallest << " | " << Fixed(median, 1) << " | "
        << Fixed(share * 100, 0) << " % | " << Lead(lead) << " | " << late << " | "
        << main.SmallestStarWindow() << " | " << Fixed(main.Difficulty(), 1) << " | " << f.traps
        << " | " << f.held << " |";
    // An extra cell beyond the header's columns, there only when a plan failed.
    if (!f.allComplete) row << " a plan does not finish |";
    return row.str();
}

// Splits the figures that Row merges back into one line per clock value, with the same rounding,
// so the clock behind a worst figure can be found. The six cells must match the second header in
// Table.
std::string ClockRows(const LevelFigures& f) {
    std::ostringstream out;
    for (const FairnessReport& r : f.reports)
        out << "| " << f.level << " | " << r.openedAfter << " | " << r.SmallestWindow() << " | "
            << Fixed(r.MedianWindow(), 1) << " | " << Fixed(r.JitterShare() * 100, 0) << " % | "
            << Lead(r.ShortestLead()) << " |\n";
    return out.str();
}

// The explanations quote the settings actually used, so a run with other --tries or --trap-runs
// describes itself correctly.
std::string Table(const std::vector<LevelFigures>& all, const Options& o) {
    std::ostringstream md;
    md << "# How fair the levels are\n\n"
       << "Written by `bash scripts/fairness.sh` (`build/fairness all --out "
          "content/levels/FAIRNESS.md`); run it again after changing a level or a replay.\n\n"
       << "Every figure is measured on the level's replays, opened from Home through level select "
          "as "
          "a player opens it. A level with ghosts (they patrol on the game clock, which runs from "
          "the app's start) is measured at "
       << kClockValues
       << " clock values spread over its slowest ghost's cycle, each with its own plan; the row "
          "gives the worst of them.\n\n"
       << "- **Window**: the frames (1/60 s) a press can move to, alone, with the later presses "
          "made where the ball was when they were made (a double jump's second tap as long after "
          "the first as it was), and the ball alive and keeping up "
       << o.fairness.aliveFrames / 60.0 << " s later.\n"
       << "- **±" << o.fairness.jitter << " tries**: the share of " << o.fairness.tries
       << " tries that finish with every press moved by a random -" << o.fairness.jitter << "..+"
       << o.fairness.jitter
       << " frames from its aim. Presses are aimed one by one, as a player learns a level: each at "
          "the middle of the frames that work once the presses before it are made at their "
          "aims.\n"
       << "- **Lead**: how long the hazard a press avoids was on screen (16:9) before the last "
          "frame "
          "the press works; **late**: presses with a lead under "
       << kMinimumLead << " s.\n"
       << "- **3★ window**: the smallest window of the three-star replay that keeps every coin.\n"
       << "- **Difficulty**: the sum over the presses of 10 / window.\n"
       << "- **Traps**: of " << o.traps.runs << " random runs of " << o.traps.seconds
       << " s (the replay to a random frame, then random taps), those where the ball stayed alive "
          "within 1 unit for 5 s; **held**: runs where it was held in place until it burst.\n\n"
       << "| Level | Clocks | Length | Presses | Smallest window | Median window | ±"
       << o.fairness.jitter
       << " tries | Shortest lead | Late | 3★ window | Difficulty | Traps | Held |\n"
       << "|---|---|---|---|---|---|---|---|---|---|---|---|---|\n";
    for (const LevelFigures& f : all) md << Row(f) << "\n";
    md << "\n## Ghost levels by clock value\n\n"
       << "| Level | Opened after (frames) | Smallest window | Median window | ±"
       << o.fairness.jitter << " tries | Shortest lead |\n|---|---|---|---|---|---|\n";
    // A level with a single plan is left out here, since its line would only repeat figures from
    // the main table.
    for (const LevelFigures& f : all)
        if (f.reports.size() > 1) md << ClockRows(f);
    return md.str();
}

// False covers both an argument that is not accepted and a missing content folder or level list;
// main answers either with the usage text. An --out with no value after it matches none of the
// tool's own options and goes to args.Take.
bool ParseArgs(int argc, char** argv, Options& o) {
    ToolArgs args;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        bool ok = true;
        if (a == "--out" && i + 1 < argc)
            o.out = argv[++i];
        else if (a == "--tries")
            ok = TakeNumber(argc, argv, i, 1, o.fairness.tries);
        else if (a == "--trap-runs")
            ok = TakeNumber(argc, argv, i, 1, o.traps.runs);
        else if (a == "--presses")
            o.presses = true;
        else
            ok = args.Take(argc, argv, i);
        if (!ok) return false;
    }
    // Read after the loop, because the shared options may stand anywhere on the command line. The
    // one thread count serves both the fairness tries and the trap finder.
    o.fairness.threads = o.traps.threads = args.threads;
    o.levels = args.levels;
    o.content = args.ContentRoot(argv[0]);
    return !o.content.empty() && !o.levels.empty();
}
}  // namespace

// Exits 2 on bad arguments, 1 when a level cannot be measured, a plan does not finish, a trap is
// found or the table cannot be written, and 0 otherwise.
int main(int argc, char** argv) {
    Options o;
    if (!ParseArgs(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: fairness [--content DIR] [--threads N] [--tries N] [--trap-runs N] "
                     "[--out FILE] [--presses] LEVEL|FROM-TO|all...\n");
        return 2;
    }
    std::vector<LevelFigures> all;
    bool bad = false;
    for (int level : o.levels) {
        std::string error;
        LevelFigures f = MeasureLevel(level, o, error);
        // Ends the whole run, not just this level. The output file has not been opened yet, so an
        // earlier table stays as it was.
        if (f.reports.empty()) {
            std::fprintf(stderr, "fairness: level %d: %s\n", level, error.c_str());
            return 1;
        }
        // Held runs, narrow windows and late hazards show in the figures but do not affect the
        // exit status.
        bad = bad || !f.allComplete || f.traps > 0;
        // Must come before the move below, which empties `f`. The flush lets each row be seen as
        // soon as its level is done, even through a pipe.
        std::printf("%s\n", Row(f).c_str());
        std::fflush(stdout);
        all.push_back(std::move(f));
    }
    if (!o.out.empty()) {
        std::ofstream file(o.out);
        file << Table(all, o);
        // A failed open also leaves the stream in a failed state, and writing to it then does
        // nothing, so this one test covers the open as well.
        if (!file) {
            std::fprintf(stderr, "fairness: cannot write %s\n", o.out.string().c_str());
            return 1;
        }
    }
    // Reached after the table is written, so a failing result still leaves its figures on disk
    // when --out was given.
    return bad ? 1 : 0;
}

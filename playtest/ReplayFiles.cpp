/*
 * Works out the openings of a level, names the replay file for each, and reads and writes those
 * files. The shortest opening ties these together: it comes first in the list, gets the plain file
 * name, and is left out when writing and assumed when reading. Ghost cycles are read from a loaded
 * scene, without playing it.
 */
#include "playtest/ReplayFiles.h"

#include <cmath>
#include <cstdio>
#include <fstream>

#include "app/GameSetup.h"
#include "app/InputScript.h"
#include "app/LevelOpener.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "level_objects/GhostMovement.h"

namespace {
// The seconds of the slowest ghost's patrol cycle; 0 for a level without ghosts.
double SlowestGhostCycle(const std::filesystem::path& content, int level) {
    auto engine = CreateGame(content, std::make_unique<KeyValueStore>());
    if (!engine->LoadSceneNow(level)) return 0;
    double slowest = 0;
    // A cycle is the way there and back: length 6 at speed 3 takes 4 s. Ghosts without speed or
    // length are skipped, which also avoids dividing by zero.
    for (GhostMovement* g : engine->ActiveScene()->ComponentsOf<GhostMovement>())
        if (g->speed > 0 && g->Length > 0) slowest = std::max(slowest, 2.0 * g->Length / g->speed);
    return slowest;
}

}  // namespace

std::vector<long> ClockOpenings(const std::filesystem::path& content, int level, int count) {
    const long shortest = ShortestOpening(level);
    std::vector<long> out{shortest};
    double cycle = SlowestGhostCycle(content, level);
    if (cycle <= 0) return out;
    // At 60 frames a second, an 8 s cycle and count 12 give steps of 40 frames. The last adds 440,
    // since 480 would repeat the first clock value.
    for (int k = 1; k < count; ++k) out.push_back(shortest + std::lround(cycle * 60.0 * k / count));
    return out;
}

std::filesystem::path ReplayFile(const std::filesystem::path& content, int level,
                                 long openedAfter) {
    char name[48];
    if (openedAfter == ShortestOpening(level))
        std::snprintf(name, sizeof name, "level%02d.txt", level);
    else
        std::snprintf(name, sizeof name, "level%02d.opened%ld.txt", level, openedAfter);
    return content / "replays" / name;
}

bool ReadPlan(const std::filesystem::path& file, int level, PlanFile& plan, std::string& error) {
    std::optional<InputScript> script = InputScript::Read(file.string(), error);
    if (!script) return false;
    // A script that names no level is accepted for whichever level was asked for.
    if (script->Level() && *script->Level() != level) {
        error = file.string() + ": is a replay of level " + std::to_string(*script->Level());
        return false;
    }
    plan.openedAfter = script->OpenedAfter().value_or(ShortestOpening(level));
    plan.frames.clear();
    // Walking the frames upwards, last one included, gives the plan in ascending order; two jumps
    // in one frame give two entries.
    for (long f = 0; f <= script->LastFrame(); ++f)
        for (const std::string& name : script->PressesAt(f)) {
            if (name != "Jump") {
                error = file.string() + ": frame " + std::to_string(f) + " presses '" + name +
                        "'; a plan only jumps";
                return false;
            }
            plan.frames.push_back(f);
        }
    return true;
}

bool WritePlan(const std::filesystem::path& file, int level, const PlanFile& plan,
               const std::vector<std::string>& comments) {
    std::ofstream out(file);
    out << "# level " << level << "\n";
    // ReadPlan falls back to the shortest opening when this line is absent.
    if (plan.openedAfter != ShortestOpening(level))
        out << "# opened after " << plan.openedAfter << " frames\n";
    for (const std::string& c : comments) out << "# " << c << "\n";
    for (long f : plan.frames) out << f << " press Jump\n";
    return static_cast<bool>(out);
}

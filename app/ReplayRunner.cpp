/*
 * Plays a script against a level and puts the outcome into words. PlayReplay opens the level
 * through the menus, attaches a LevelWatch and then alternates between queueing a frame's presses
 * and stepping the watch until the run ends or the frames run out. The watch gathers the result
 * and calls back to StarsFor for the rating.
 */
#include "app/ReplayRunner.h"

#include <cstdio>
#include <regex>

#include "app/LevelOpener.h"
#include "app/LevelWatch.h"
#include "common/FloatText.h"
#include "engine/core/Engine.h"

int StarsFor(float tally, float total) {
    // With 20 coins the bound is about 13: a tally of 12 earns one star, 14 two, and 20 or more
    // three.
    float h = total * 0.65f;
    if (tally <= h) return 1;
    if (tally < total) return 2;
    return 3;
}

ReplayResult PlayReplay(Engine& engine, const InputScript& script, int level, long maxFrames,
                        const std::function<void(long frame)>& afterFrame) {
    ReplayResult none;
    none.level = level;
    std::string error;
    long openedAfter = script.OpenedAfter().value_or(ShortestOpening(level));
    LevelWatch watch;
    if (!OpenLevelFromHome(engine, level, openedAfter, error) ||
        !watch.Attach(engine, level, error)) {
        engine.ReportError("replay: " + error);
        return none;
    }
    // Counting starts again at 0 here; the frames spent in the menus are not part of the script's
    // numbering.
    for (long frame = 0; frame < maxFrames; ++frame) {
        for (const std::string& name : script.PressesAt(frame)) engine.QueuePressByName(name);
        if (!watch.Step()) break;
        if (afterFrame) afterFrame(frame);
    }
    return watch.Finish();
}

std::string DescribeReplay(const ReplayResult& r) {
    std::string s = "level " + std::to_string(r.level) + ": ";
    if (r.complete) {
        s += "complete, stars " + std::to_string(r.stars);
    } else {
        s += "not complete (";
        // With none of the three flags set, the frame limit ended the run.
        s += r.died ? "died" : r.fell ? "fell off" : r.stalled ? "stuck" : "out of frames";
        s += " at x " + FloatText(r.ballX) + ")";
    }
    s += ", tally " + FloatText(r.tally) + " of " + FloatText(r.total) + ", frames " +
         std::to_string(r.frames);
    return s;
}

std::optional<int> ReplayLevel(const std::filesystem::path& file, const InputScript& script) {
    if (script.Level()) return script.Level();
    std::smatch m;
    std::string name = file.filename().string();
    // The whole name must match, and leading zeros are dropped: "level07.txt" gives 7, while
    // "my_level07.txt" gives nothing.
    static const std::regex pattern(R"(level0*([0-9]+)\.txt)");
    if (std::regex_match(name, m, pattern)) return std::stoi(m[1].str());
    return std::nullopt;
}

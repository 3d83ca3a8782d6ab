/*
 * Drives the menus with queued button presses until the wanted level is loaded, one engine frame
 * at a time. The store is prepared before the boot scene loads, and each press first checks that
 * its button is active, so a menu that is not where it should be gives an error instead of a lost
 * press.
 */
#include "app/LevelOpener.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "level_run/SaveKeys.h"
#include "menus/Levels.h"

namespace {
constexpr int kLevelsPerPage = 15;
constexpr double kFrame = 1.0 / 60.0;

bool Press(Engine& engine, const std::string& name, std::string& error) {
    if (!engine.FindButton(name)) {
        error = "no active button '" + name + "' in scene '" +
                std::to_string(engine.ActiveSceneIndex()) + "'";
        return false;
    }
    engine.QueuePressByName(name);
    return true;
}
}  // namespace

long ShortestOpening(int level) {
    // Levels 1 to 15 need no page turn and open in 3 frames; level 16 needs one and takes 4.
    // Levels below 1 are counted as 1.
    int pageTurns = (std::max(level, 1) - 1) / kLevelsPerPage;
    return 3 + pageTurns;
}

void PrepareStoreFor(KeyValueStore& store, int level) {
    store.SetInt(SaveKeys::kPlayButtonClicked, 1);
    // Only ever raised, so a store that has got further keeps its progress.
    if (store.GetInt(SaveKeys::kLevelsUnlocked) < level)
        store.SetInt(SaveKeys::kLevelsUnlocked, level);
}

bool OpenLevelFromHome(Engine& engine, int level, long openedAfter, std::string& error) {
    if (level < 1 || level > Levels::kLevelCount) {
        error = "no level " + std::to_string(level);
        return false;
    }
    openedAfter = std::max(openedAfter, ShortestOpening(level));
    PrepareStoreFor(engine.Store(), level);
    if (!engine.LoadSceneNow(0)) {
        error = "the boot scene does not load";
        return false;
    }
    const std::string button = "Level_" + std::to_string(level);
    // For level 16 opened after 10 frames: frame 0 boots, frame 1 opens level select, frame 2
    // turns the page, frames 3 to 8 wait, and frame 9 presses Level_16. With the shortest opening
    // of 4 frames, that last press falls on frame 3.
    for (long frame = 0; frame < openedAfter; ++frame) {
        if (frame == 1 && !Press(engine, "LevelsButton", error)) return false;
        // Page turns right after level select opens; the level's own button in the last frame.
        if (frame >= 2 && frame < ShortestOpening(level) - 1 &&
            !Press(engine, "NextPageButton", error))
            return false;
        if (frame == openedAfter - 1 && !Press(engine, button, error)) return false;
        engine.RunFrame(kFrame);
        engine.PlayedSounds().clear();
    }
    // A level's scene index is its level number, so this shows whether the last press took effect.
    if (engine.ActiveSceneIndex() != level) {
        error = "the menus did not open level " + std::to_string(level);
        return false;
    }
    return true;
}

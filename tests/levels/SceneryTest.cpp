// Every level is set in a world with a painted backdrop: its "scenery:" header names one the
// drawing has, so a typo shows up here rather than as a bare sky in the game.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/content/LevelLayout.h"
#include "frontend/Scenery.h"
#include "menus/Levels.h"

TEST(LevelScenery, EveryLevelNamesASceneryTheDrawingPaints) {
    const std::filesystem::path levels = BALLGAME_TEST_DIR "/../content/levels";
    for (int level = 1; level <= Levels::kLevelCount; ++level) {
        char name[32];
        std::snprintf(name, sizeof name, "level%02d.level", level);
        std::ifstream in(levels / name);
        std::stringstream text;
        text << in.rdbuf();
        LevelLayout layout = LevelLayout::Parse(text.str(), name);
        const LevelLayout::Header* scenery = layout.FindHeader("scenery");
        ASSERT_TRUE(scenery) << name << " has no scenery: header";
        EXPECT_TRUE(SceneryExists(scenery->value)) << name << ": " << scenery->value;
    }
}

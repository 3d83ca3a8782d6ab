// A level plays the same however it is opened: from level select after any time in the menus,
// or loaded straight away. Only the game clock's value differs, so a level without ghosts must
// give the very same run frame by frame.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/GameSetup.h"
#include "app/LevelOpener.h"
#include "app/LevelWatch.h"
#include "engine/core/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "menus/Levels.h"
#include "playtest/ReplayFiles.h"

namespace {
const std::filesystem::path kContent = BALLGAME_TEST_DIR "/../content";

std::vector<Vec2> Track(int level, long openedAfter) {
    auto engine = CreateGame(kContent, std::make_unique<KeyValueStore>());
    std::string error;
    if (openedAfter < 0) {
        PrepareStoreFor(engine->Store(), level);
        EXPECT_TRUE(engine->LoadSceneNow(level));
    } else {
        EXPECT_TRUE(OpenLevelFromHome(*engine, level, openedAfter, error)) << error;
    }
    LevelWatch watch;
    EXPECT_TRUE(watch.Attach(*engine, level, error)) << error;
    // The level's replay, so that the ball gets past the moving platforms.
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.txt", level);
    PlanFile plan;
    EXPECT_TRUE(ReadPlan(kContent / "replays" / name, level, plan, error)) << error;
    std::vector<Vec2> track;
    std::size_t next = 0;
    for (long f = 0; f < 3600; ++f) {
        for (; next < plan.frames.size() && plan.frames[next] == f; ++next)
            engine->QueuePressByName("Jump");
        if (!watch.Step()) break;
        track.push_back(watch.BallPosition());
    }
    return track;
}
}  // namespace

TEST(LevelOpener, ALevelPlaysTheSameFromHomeAsLoadedDirectly) {
    // Level 9's moving platforms were a frame ahead when it was opened from the menus.
    for (int level : {9, 21}) {
        std::vector<Vec2> direct = Track(level, -1);
        for (long opened : {ShortestOpening(level), 40L, 177L}) {
            std::vector<Vec2> fromHome = Track(level, opened);
            ASSERT_EQ(fromHome.size(), direct.size())
                << "level " << level << " opened after " << opened;
            for (std::size_t f = 0; f < direct.size(); ++f) {
                ASSERT_EQ(fromHome[f].x, direct[f].x) << "level " << level << " frame " << f;
                ASSERT_EQ(fromHome[f].y, direct[f].y) << "level " << level << " frame " << f;
            }
        }
    }
}

TEST(LevelOpener, ReportsWhatStopsItFromOpeningALevel) {
    auto engine = CreateGame(kContent, std::make_unique<KeyValueStore>());
    std::string error;
    EXPECT_FALSE(OpenLevelFromHome(*engine, Levels::kLevelCount + 1, 10, error));
    EXPECT_EQ(error, "no level " + std::to_string(Levels::kLevelCount + 1));
    EXPECT_EQ(ShortestOpening(15), 3);
    EXPECT_EQ(ShortestOpening(16), 4) << "one page turn";
}

// Every level can be finished as a player gets it: opened from Home through level select, its
// recorded replay reaches the flag without a death and earns all three stars (so three stars are
// possible everywhere). A level with ghosts, which follow the game clock, is also finished at
// every clock value it is proven for, each opened after that many frames in the menus.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "app/GameSetup.h"
#include "app/ReplayRunner.h"
#include "engine/core/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "menus/Levels.h"
#include "playtest/LevelPlans.h"
#include "playtest/PlanRunner.h"

namespace {
const std::filesystem::path kContent = BALLGAME_TEST_DIR "/../content";

class LevelReplay : public ::testing::TestWithParam<int> {};

std::string LevelName(const ::testing::TestParamInfo<int>& info) {
    char n[16];
    std::snprintf(n, sizeof n, "Level%02d", info.param);
    return n;
}
}  // namespace

TEST_P(LevelReplay, ReachesTheFlagWithThreeStarsOpenedFromHome) {
    int level = GetParam();
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.txt", level);
    std::filesystem::path file = kContent / "replays" / name;
    ASSERT_TRUE(std::filesystem::exists(file)) << file << " is missing";
    std::string error;
    std::optional<InputScript> script = InputScript::Read(file.string(), error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(ReplayLevel(file, *script), level) << "the replay names its level";
    auto engine = CreateGame(kContent, std::make_unique<KeyValueStore>());
    ReplayResult r = PlayReplay(*engine, *script, level, script->LastFrame() + 60 * 60);
    EXPECT_TRUE(r.complete) << DescribeReplay(r);
    EXPECT_EQ(r.stars, 3) << DescribeReplay(r);
    EXPECT_EQ(engine->Store().GetInt("Level"), level + 1) << "finishing stores the next level";
}

TEST_P(LevelReplay, FinishesAtEveryClockValueItIsProvenFor) {
    int level = GetParam();
    std::vector<LevelPlan> plans;
    std::string error;
    ASSERT_TRUE(LevelPlans(kContent, level, plans, error)) << error;
    for (const LevelPlan& p : plans) {
        PlanRunner runner(kContent, level, p.plan.openedAfter);
        ReplayResult r = runner.PlayFrames(p.plan.frames, p.plan.frames.back() + 60 * 60).result;
        EXPECT_TRUE(r.complete) << p.file.filename() << " opened after " << p.plan.openedAfter
                                << " frames: " << DescribeReplay(r);
    }
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelReplay, ::testing::Range(1, Levels::kLevelCount + 1),
                         LevelName);

TEST(Replay, AFallIntoAPitEndsTheRunThere) {
    // Level 17's first pit, taken without a jump: the level reloads, and the run must stop at the
    // pit rather than go on with the next life (which once read the old scene's ball).
    InputScript none;
    auto engine = CreateGame(kContent, std::make_unique<KeyValueStore>());
    ReplayResult r = PlayReplay(*engine, none, 17, 60 * 60);
    EXPECT_TRUE(r.fell) << DescribeReplay(r);
    EXPECT_FALSE(r.complete);
    EXPECT_GT(r.ballX, 25.0f) << DescribeReplay(r);
    EXPECT_LT(r.ballX, 45.0f) << DescribeReplay(r);
    EXPECT_LT(r.frames, 60 * 12) << DescribeReplay(r);
}

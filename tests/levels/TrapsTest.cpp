// No level holds a ball alive in one place for good: a few random-input runs per level (the full
// search is build/find_traps's job) that follow the replay for a while and then tap at random.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "menus/Levels.h"
#include "playtest/LevelPlans.h"
#include "playtest/TrapFinder.h"

namespace {
const std::filesystem::path kContent = BALLGAME_TEST_DIR "/../content";

class LevelTraps : public ::testing::TestWithParam<int> {};
}  // namespace

TEST_P(LevelTraps, RandomRunsFindNoTrap) {
    int level = GetParam();
    std::vector<LevelPlan> plans;
    std::string error;
    ASSERT_TRUE(LevelPlans(kContent, level, plans, error)) << error;
    TrapSettings s;
    s.runs = 4;
    s.seed = 20261225;
    s.threads = 2;
    const LevelPlan& p = plans.front();
    TrapSearch found = FindTraps(PlanRunner(kContent, level, p.plan.openedAfter), p.plan.frames, s);
    EXPECT_EQ(found.runs, 4);
    for (const Trap& t : found.traps)
        ADD_FAILURE() << "level " << level << ": the ball is stuck alive at x " << t.where.x
                      << " y " << t.where.y << " (run " << t.run << " of seed " << s.seed << ")";
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelTraps, ::testing::Range(1, Levels::kLevelCount + 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                             char n[16];
                             std::snprintf(n, sizeof n, "Level%02d", info.param);
                             return std::string(n);
                         });

TEST(TrapFinder, AStuckBallIsFoundWhereItStoppedAndABallThatMovesIsNot) {
    // Tracks made by hand: x rising, then within 0.8 units for six seconds.
    std::vector<BallSample> moving, stuck;
    for (int f = 0; f < 900; ++f) {
        BallSample s;
        s.ball = {f * 0.1f, 0};
        moving.push_back(s);
        s.ball = {f < 300 ? f * 0.1f : 30.0f + 0.4f * ((f / 7) % 3 - 1), 0};
        stuck.push_back(s);
    }
    EXPECT_EQ(FirstStuckFrame(moving, 300, 1.0f), -1);
    long at = FirstStuckFrame(stuck, 300, 1.0f);
    EXPECT_GE(at, 590);
    EXPECT_LE(at, 610);
}

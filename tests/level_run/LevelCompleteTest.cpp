// The end of a level: the completion screen with the stored coin total, the star rule over the
// share of the level's coins, and the three buttons.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UiElements.h"
#include "tests/level_run/LevelRunScene.h"

namespace {
const char* kShort = "  B      F\n###########";
const char* kStarIds[] = {"Star1", "Star1Full", "Star2", "Star2Full", "Star3", "Star3Full"};

std::vector<bool> StarsShown(LevelRunScene& s) {
    std::vector<bool> shown;
    for (const char* id : kStarIds) shown.push_back(s.Object(id).IsShown());
    return shown;
}
}  // namespace

TEST(LevelComplete, StarsFollowTheShareOfTheLevelsCoins) {
    // Shown objects per rating, in the order of kStarIds: the empty first star never shows, and
    // a higher rating's full stars come beside the empty ones of the lower ratings.
    const std::vector<bool> one = {false, true, true, false, true, false};
    const std::vector<bool> two = {false, true, false, true, true, false};
    const std::vector<bool> three = {false, true, false, true, false, true};
    struct Case {
        float collected, total;
        int stars;
        std::vector<bool> shown;
    } cases[] = {
        {5, 20, 1, one},    {13, 20, 1, one},   {14, 20, 2, two}, {19, 20, 2, two},
        {20, 20, 3, three}, {25, 20, 3, three}, {0, 0, 1, one},   {5, 0, 3, three},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LevelComplete::Stars(c.collected, c.total), c.stars)
            << c.collected << " of " << c.total;
        LevelRunScene s(kShort);
        s.Wallet().TotalCoins = c.total;
        s.Wallet().CoinScoreForTheLevel = c.collected;
        s.Frames(1);
        EXPECT_EQ(StarsShown(s), c.shown) << c.collected << " of " << c.total;
    }
}

TEST(LevelComplete, ARatingOnlyRisesAndKeepsTheEmptyStarsBelow) {
    LevelRunScene s(kShort);
    s.Wallet().TotalCoins = 20;
    s.Frames(1);
    s.Wallet().CoinScoreForTheLevel = 20;
    s.Frames(1);
    EXPECT_EQ(StarsShown(s), (std::vector<bool>{false, true, true, true, true, true}));
}

TEST(LevelComplete, TheScreenShowsTheStoredTotalWithoutTheFlagsFive) {
    LevelRunScene s(kShort, WithCoins(7));
    EXPECT_FALSE(s.Object("LevelCompleteScreen").IsShown());
    ASSERT_TRUE(s.RunUntil([&] { return s.Death().LevelComplete; }, 600));
    EXPECT_TRUE(s.Object("LevelCompleteScreen").IsShown());
    EXPECT_EQ(s.Get<TextLabel>("CompleteCoinLabel").text, "7");
    EXPECT_EQ(s.Store().GetFloat("Coins"), 12) << "the store has the 5 from the same frame on";
    EXPECT_FALSE(s.Object("LevelCanvas").IsShown());
    EXPECT_FALSE(s.Object("RestartCanvas").IsShown());
    EXPECT_EQ(s.Wallet().TotalCoins, 5) << "the flag alone";
}

TEST(LevelComplete, TheButtonsLoadTheirScenesAndOnlyHomeResetsTheSpeed) {
    struct Case {
        const char* button;
        int index;          // the level's own scene index
        const char* loads;  // the scene that must be active after the press
        float speed;
    } cases[] = {
        // Retry leaves the scale alone; the reloaded level's pause control puts it back to 1.
        {"RetryButton", 1, "TestLevel", 1.0f},
        {"NextLevelButton", 30, "After", 0.75f},
        {"HomeButton", 1, "Home", 1.0f},
    };
    for (const Case& c : cases) {
        LevelSetup setup;
        setup.index = c.index;
        LevelRunScene s(kShort, setup);
        s.UseSceneAt(31, "After", R"({"objects": []})");
        s.UseSceneAt(32, "Home", R"({"objects": []})");
        ASSERT_TRUE(s.RunUntil([&] { return s.Death().LevelComplete; }, 600));
        s.GetEngine().Time().SetSpeed(0.75f);  // as in a slow-motion zone
        s.Press(c.button);
        EXPECT_EQ(s.GetScene().Name(), c.loads) << c.button;
        if (std::string(c.loads) == "After") {
            EXPECT_EQ(s.GetScene().Index(), 31) << "level 30's next level is scene 31";
        }
        EXPECT_FLOAT_EQ(s.GetEngine().Time().Speed(), c.speed) << c.button;
    }
}

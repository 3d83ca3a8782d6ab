// The closing scene after the last level: the coin total, and the way back home.

#include <gtest/gtest.h>

#include "engine/ui/UiElements.h"
#include "level_run/SaveKeys.h"
#include "menus/Levels.h"
#include "tests/support/TestEngine.h"

// Loads the scene numbered one past the last level with 77 coins stored and expects the label to
// read "77", with no decimals. The home press is only queued, so one frame has to run before the
// active scene changes.
TEST(Finale, ShowsTheCoinTotalAndLeadsHome) {
    auto engine = MakeGameEngine();
    engine->Store().SetFloat(SaveKeys::kCoins, 77);
    // Home opens on the first-run graphics screen while this is 0, so the main menu check at the
    // end needs the 1.
    engine->Store().SetInt(SaveKeys::kPlayButtonClicked, 1);
    ASSERT_TRUE(engine->LoadSceneNow(Levels::kLevelCount + 1));
    EXPECT_EQ(engine->ActiveScene()->Name(), "Finale");
    EXPECT_EQ(ComponentOn<TextLabel>(*engine->ActiveScene(), "CoinCount").text, "77");
    ASSERT_NE(engine->FindButton("HomeButton"), nullptr);
    EXPECT_EQ(dynamic_cast<Button&>(*engine->FindButton("HomeButton")).shortcut, "back")
        << "the back key leads home too";
    engine->QueuePressByName("HomeButton");
    RunFrames(*engine, 1);
    EXPECT_EQ(engine->ActiveScene()->Name(), "Home");
    EXPECT_TRUE(ObjectNamed(*engine->ActiveScene(), "MainMenuCanvas").IsShown());
}

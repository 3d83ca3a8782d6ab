// Taps that do nothing explain themselves: a locked level says which level opens it, a colour not
// bought yet what it costs against the wallet, and the continue the wallet cannot pay why.

#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "app/LevelOpener.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/store/KeyValueStore.h"
#include "level_run/SaveKeys.h"
#include "tests/menus/HomeScene.h"

TEST(Hints, ALockedLevelSaysWhichLevelOpensIt) {
    HomeScene home([](KeyValueStore& s) {
        PastFirstRun(s);
        s.SetInt(SaveKeys::kLevelsUnlocked, 3);
    });
    home.Press("LevelsButton");
    EXPECT_FALSE(home.Shown("LevelsCanvasHint"));
    home.Press("Level_7");
    EXPECT_TRUE(home.Shown("LevelsCanvasHint"));
    EXPECT_EQ(home.Text("LevelsCanvasHint"), "Finish level 6 to open level 7");
    EXPECT_FALSE(home.Shown("Level_7/Number")) << "still locked";
}

TEST(Hints, AColourNotBoughtYetSaysItsPriceAgainstTheWallet) {
    struct Case {
        float coins;
        const char* says;
    } cases[] = {{30, "50 coins needed, you have 30"}, {450, "50 coins: tap the price to buy it"}};
    for (const Case& c : cases) {
        HomeScene home([&](KeyValueStore& s) {
            PastFirstRun(s);
            s.SetFloat(SaveKeys::kCoins, c.coins);
        });
        home.Press("ShopButton");
        home.Press("BlueTile");
        EXPECT_TRUE(home.Shown("ShopCanvasPriceHint"));
        EXPECT_EQ(home.Text("ShopCanvasPriceHint"), c.says);
    }
}

TEST(Hints, AContinueTheWalletCannotPaySaysWhy) {
    auto engine = CreateGame(BALLGAME_TEST_DIR "/../content", std::make_unique<KeyValueStore>());
    std::string error;
    // Level 5 without a jump bursts on its first spike, with no coins to pay a continue.
    ASSERT_TRUE(OpenLevelFromHome(*engine, 5, ShortestOpening(5), error)) << error;
    for (int i = 0; i < 60 * 8; ++i) engine->RunFrame(1.0 / 60.0);
    ASSERT_TRUE(engine->ActiveScene()->FindByFileId("RestartCanvas")->IsShown());
    SceneObject* hint = engine->ActiveScene()->FindByFileId("ContinueHint");
    ASSERT_TRUE(hint);
    EXPECT_FALSE(hint->IsShown());
    float coins = engine->Store().GetFloat(SaveKeys::kCoins);
    ASSERT_LT(coins, 25);
    engine->QueuePressByName("ContinueButton");
    engine->RunFrame(1.0 / 60.0);
    EXPECT_TRUE(hint->IsShown());
    EXPECT_EQ(engine->Store().GetFloat(SaveKeys::kCoins), coins) << "nothing was paid";
}

// The home scene's screens: the first-run gate, moving between screens, continuing at the saved
// level, the coin labels and quitting.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "frontend/InputRouter.h"
#include "level_run/SaveKeys.h"
#include "menus/PlayButton.h"
#include "menus/StartingGraphics.h"
#include "tests/menus/HomeScene.h"

namespace {
// Opens the home scene on a store seeded for the case, presses buttons by name, and compares which
// screens are showing, which sound played and which scene is active. ShownScreens gathers the
// shown part of this list into a set, so a screen left open by mistake fails a test just as a
// missing one does. The tests after the first two start past the first run, on the main menu,
// because Press fails for a button that is not shown.
const char* kScreens[] = {
    "StartingGraphicsCanvas", "MainMenuCanvas", "MenuBalls",     "ShopCanvas", "ShopCanvas2",
    "LevelsCanvas",           "LevelsCanvas2",  "SettingsCanvas"};

std::set<std::string> ShownScreens(HomeScene& home) {
    std::set<std::string> out;
    for (const char* s : kScreens)
        if (home.Object(s).IsShown()) out.insert(s);
    return out;
}

void Fresh(KeyValueStore&) {}
}  // namespace

TEST(HomeNavigation, AFreshStoreOpensOnTheGraphicsChoiceUntilNextIsPressed) {
    HomeScene home(Fresh);
    EXPECT_EQ(ShownScreens(home), std::set<std::string>{"StartingGraphicsCanvas"});
    home.Frames(3);
    EXPECT_EQ(ShownScreens(home), std::set<std::string>{"StartingGraphicsCanvas"});
    EXPECT_EQ(home.store().GetInt(SaveKeys::kPlayButtonClicked), 0);

    // The reload keeps the same engine and store, so the first-run flag is still 0 when the scene
    // opens again.
    home.Reload();
    EXPECT_EQ(ShownScreens(home), std::set<std::string>{"StartingGraphicsCanvas"})
        << "still the first run: nothing was chosen";

    home.Press("NextButton");
    EXPECT_EQ(home.TakePlays("click"), 1);
    EXPECT_EQ(ShownScreens(home), (std::set<std::string>{"MainMenuCanvas", "MenuBalls"}))
        << "the menu balls come with the navigator's frame hook";
    EXPECT_EQ(home.store().GetInt(SaveKeys::kPlayButtonClicked), 1);

    home.Reload();
    EXPECT_EQ(ShownScreens(home), (std::set<std::string>{"MainMenuCanvas", "MenuBalls"}));
}

TEST(HomeNavigation, AnUnknownFirstRunValueLeavesTheScreensAsAuthored) {
    // 2 is neither the first-run 0 nor the 1 that the next button stores. The screens then stay as
    // the scene file has them, but the saved level and mode are still read into the components,
    // before any frame has run.
    HomeScene home([](KeyValueStore& s) {
        s.SetInt(SaveKeys::kPlayButtonClicked, 2);
        s.SetInt(SaveKeys::kLevel, 9);
        s.SetInt(SaveKeys::kGraphicsSelected, 1);
    });
    EXPECT_EQ(ShownScreens(home), (std::set<std::string>{"MainMenuCanvas", "MenuBalls"}));
    EXPECT_EQ(home.Get<PlayButton>("Menus").LevelToContinue, 9);
    EXPECT_EQ(home.Get<StartingGraphics>("Menus").GraphicsSelected, 1);
}

TEST(HomeNavigation, EachButtonShowsItsScreen) {
    struct Case {
        std::vector<const char*> presses;
        std::set<std::string> shown;
        const char* sound;  // heard on the last press
    } cases[] = {
        {{"LevelsButton"}, {"LevelsCanvas"}, "click"},
        {{"SettingsButton"}, {"SettingsCanvas"}, "click"},
        {{"Shop"}, {"ShopCanvas"}, "click"},
        {{"Shop", "Nextpage"}, {"ShopCanvas2"}, "shop_select"},
        {{"Shop", "Nextpage", "Previouspage"}, {"ShopCanvas"}, "shop_select"},
        {{"LevelsButton", "levelNextpage"}, {"LevelsCanvas2"}, "shop_select"},
        {{"LevelsButton", "levelNextpage", "levelPreviouspage"}, {"LevelsCanvas"}, "shop_select"},
        {{"LevelsButton", "levelNextpage", "BackButton"}, {"MainMenuCanvas", "MenuBalls"}, "click"},
        {{"Shop", "Nextpage", "BackButton"}, {"MainMenuCanvas", "MenuBalls"}, "click"},
        {{"SettingsButton", "BackButton"}, {"MainMenuCanvas", "MenuBalls"}, "click"},
    };
    for (const Case& c : cases) {
        HomeScene home;
        std::string path;
        for (const char* p : c.presses) {
            // Emptying the list before each press leaves only the last press to be counted: for
            // Shop then Nextpage, the shop button's click is gone and one shop_select remains.
            home.TakePlays(c.sound);
            home.Press(p);
            path += std::string(" ") + p;
        }
        EXPECT_EQ(ShownScreens(home), c.shown) << path;
        EXPECT_EQ(home.TakePlays(c.sound), 1) << path;
    }
}

TEST(HomeNavigation, ContinueLoadsTheSavedLevel) {
    struct Case {
        int level;
        int scene;
    } cases[] = {{0, 1}, {31, 1}, {17, 17}, {1, 1}, {30, 30}};
    for (const Case& c : cases) {
        HomeScene home([&](KeyValueStore& s) {
            PastFirstRun(s);
            s.SetInt(SaveKeys::kLevel, c.level);
        });
        home.Press("ContinueGame");
        EXPECT_EQ(home.engine().ActiveSceneIndex(), c.scene) << "\"Level\" " << c.level;
        // The click is still in the list after the scene change, since continuing does not empty
        // it; Reload and TakePlays do.
        EXPECT_EQ(home.TakePlays("click"), 1) << "\"Level\" " << c.level;
    }
}

TEST(HomeNavigation, ContinueWithALevelNoSceneHasReportsAndStaysHome) {
    HomeScene home([](KeyValueStore& s) {
        PastFirstRun(s);
        s.SetInt(SaveKeys::kLevel, -4);
    });
    home.Press("ContinueGame");
    EXPECT_EQ(home.engine().ActiveScene()->Name(), "Home");
    // An empty list must stop the test here, because calling back() on it is undefined.
    ASSERT_FALSE(home.engine().Errors().empty());
    EXPECT_NE(home.engine().Errors().back().find("-4"), std::string::npos);
}

TEST(HomeNavigation, EveryCoinLabelShowsTheStoredTotal) {
    const char* labels[] = {"MainMenuCoinCount",      "ShopCanvasCoinCount",
                            "ShopCanvas2CoinCount",   "LevelsCanvasCoinCount",
                            "LevelsCanvas2CoinCount", "SettingsCanvasCoinCount"};
    struct Case {
        float coins;
        const char* shown;
    } cases[] = {{12.5f, "12.5"}, {100, "100"}, {0, "0"}};
    for (const Case& c : cases) {
        HomeScene home([&](KeyValueStore& s) {
            PastFirstRun(s);
            s.SetFloat(SaveKeys::kCoins, c.coins);
        });
        home.Frames(1);
        // Five of these labels sit on screens that are not showing. Object finds hidden objects
        // too, so their text is checked without opening each screen.
        for (const char* l : labels) EXPECT_EQ(home.Text(l), c.shown) << l;
    }
}

TEST(HomeNavigation, QuitClicksThenAsksToQuit) {
    HomeScene home;
    home.Press("QuitButton");
    EXPECT_EQ(home.TakePlays("click"), 1);
    EXPECT_TRUE(home.engine().QuitRequested());
}

// Back (Escape, the phone's back key, a gamepad's B) goes back one screen, and on the main menu
// does what its quit button does.
TEST(HomeNavigation, BackLeadsToTheMainMenuAndFromThereQuits) {
    HomeScene home;
    for (const char* screen : {"LevelsButton", "ShopButton", "SettingsButton"}) {
        home.Press(screen);
        Button* back = InputRouter::ShortcutButton(home.scene(), "back");
        ASSERT_TRUE(back) << screen;
        EXPECT_EQ(back->Object().Name(), "BackButton") << screen;
        // Returning to the main menu makes the next screen's button pressable; without it the next
        // Press would report a button that is not shown.
        home.Press("BackButton");
    }
    Button* back = InputRouter::ShortcutButton(home.scene(), "back");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Object().Name(), "QuitButton");
}

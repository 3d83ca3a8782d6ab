// Level select: which levels open, which one is green, the raise of "LevelsUnlocked", the lock look
// and the level buttons' loads.

#include <gtest/gtest.h>

#include <string>

#include "level_run/SaveKeys.h"
#include "menus/Levels.h"
#include "tests/menus/HomeScene.h"

namespace {
// Seeds the saved level, the unlock count and the star records, then reads the level buttons back:
// pressable or not, colour, lock or number, and stars. OpenUpTo and Green walk the buttons of both
// pages, shown or not, and fail along the way if the pattern is broken, so that one number from
// each can be compared with the table. The load tests press the buttons instead and look at which
// scene is active.
const Color kGreen = Rgba32(110, 255, 0, 255).ToColor();
const Color kWhite = Rgba32(255, 255, 255, 255).ToColor();

std::string LevelName(int n) {
    return "Level_" + std::to_string(n);
}

// The highest level that can be pressed, checking that every one below it can and none above.
int OpenUpTo(HomeScene& home) {
    int open = 0;
    for (int n = 1; n <= Levels::kLevelCount; ++n)
        if (home.Get<Button>(LevelName(n)).interactable) open = n;
    // With levels 1, 2 and 4 pressable, the loop above ends at 4 and this one fails on level 3.
    for (int n = 1; n <= open; ++n)
        EXPECT_TRUE(home.Get<Button>(LevelName(n)).interactable) << "level " << n << " is a gap";
    return open;
}

// The green level, 0 for none; fails on more than one.
int Green(HomeScene& home) {
    int green = 0;
    for (int n = 1; n <= Levels::kLevelCount; ++n) {
        Color c = home.ImageColour(LevelName(n));
        if (c == kGreen) {
            EXPECT_EQ(green, 0) << "levels " << green << " and " << n << " are both green";
            green = n;
        } else {
            EXPECT_EQ(c, kWhite) << "level " << n;
        }
    }
    return green;
}
}  // namespace

TEST(LevelSelect, OpensLevelsUpToTheHighestUnlockedAndGreensTheCurrentOne) {
    constexpr int kMissing = -1000;
    struct Case {
        // The higher of the two values decides what opens, held between 1 and 30: 5 with 3 opens
        // five levels and raises the stored count to 5, while 4 with 9 keeps 9. Level 31 has no
        // button to turn green, and -3 greens level 1 while the stored 0 stays as it is.
        int level, unlocked;  // kMissing: not in the store
        int open;             // highest pressable (the scene opens all thirty on its own)
        int green;            // 0: none
        int storedUnlocked;   // kMissing: not written
    } cases[] = {
        {kMissing, kMissing, 1, 1, kMissing},
        {5, 3, 5, 5, 5},
        {4, 9, 9, 4, 9},
        {12, 10, 12, 12, 12},
        {30, 30, 30, 30, 30},
        {31, 31, 30, 0, 31},
        {7, 31, 30, 7, 31},
        {-3, 0, 1, 1, 0},
        {1, 45, 30, 1, 45},
    };
    for (const Case& c : cases) {
        HomeScene home([&](KeyValueStore& s) {
            PastFirstRun(s);
            // A missing key is left out rather than stored as 0, so that HasKey below can tell
            // whether the scene wrote it.
            if (c.level != kMissing) s.SetInt(SaveKeys::kLevel, c.level);
            if (c.unlocked != kMissing) s.SetInt(SaveKeys::kLevelsUnlocked, c.unlocked);
        });
        std::string what =
            "Level " + std::to_string(c.level) + ", unlocked " + std::to_string(c.unlocked);
        EXPECT_EQ(OpenUpTo(home), c.open) << what;
        EXPECT_EQ(Green(home), c.green) << what;
        if (c.storedUnlocked == kMissing)
            EXPECT_FALSE(home.store().HasKey(SaveKeys::kLevelsUnlocked)) << what;
        else
            EXPECT_EQ(home.store().GetInt(SaveKeys::kLevelsUnlocked), c.storedUnlocked) << what;
    }
}

TEST(LevelSelect, LockedLevelsShowALockInPlaceOfTheirNumber) {
    HomeScene home([](KeyValueStore& s) {
        PastFirstRun(s);
        s.SetInt(SaveKeys::kLevelsUnlocked, 16);
    });
    home.Press("LevelsButton");
    home.Press("levelNextpage");
    for (int n : {1, 15, 16, 17, 30}) {
        bool open = n <= 16;
        // IsShown looks at the object alone, so levels 1 and 15 pass although their page is hidden
        // after the page turn.
        EXPECT_EQ(home.Object(LevelName(n) + "/Number").IsShown(), open) << n;
        EXPECT_EQ(home.Object(LevelName(n) + "/Lock").IsShown(), !open) << n;
    }
}

TEST(LevelSelect, ALevelButtonLoadsItsSceneAfterAClick) {
    for (int n : {1, 15, 16, 17, 30}) {
        HomeScene home([](KeyValueStore& s) {
            PastFirstRun(s);
            s.SetInt(SaveKeys::kLevelsUnlocked, 30);
        });
        home.Press("LevelsButton");
        if (n > 15) home.Press("levelNextpage");
        // Drops the clicks made on the way here, so the level button's own is the only one
        // counted.
        home.TakePlays("click");
        home.Press(LevelName(n));
        EXPECT_EQ(home.engine().ActiveSceneIndex(), n);
        EXPECT_EQ(home.TakePlays("click"), 1) << n;
    }
}

TEST(LevelSelect, ALockedLevelCannotBeStarted) {
    HomeScene home;
    home.Press("LevelsButton");
    // A locked button is still found and pressed; the press just loads no level.
    home.Press(LevelName(2));
    EXPECT_EQ(home.engine().ActiveScene()->Name(), "Home");
}

TEST(LevelSelect, EachButtonShowsItsBestStarsAndThePagesTheTotal) {
    HomeScene home([](KeyValueStore& s) {
        PastFirstRun(s);
        s.SetInt(SaveKeys::kLevelsUnlocked, 20);
        s.SetInt("BestStars1", 3);
        s.SetInt("BestStars2", 1);
        s.SetInt("BestStars17", 2);
        s.SetInt("BestStars18", 7);  // damaged: counts as three
    });
    auto shown = [&](int level) {
        int full = 0;
        for (SceneObject* star : home.Object(LevelName(level) + "/Number").Children())
            full += star->Get<Image>()->shape == "star_full";
        return full;
    };
    EXPECT_EQ(shown(1), 3);
    EXPECT_EQ(shown(2), 1);
    EXPECT_EQ(shown(3), 0);
    EXPECT_EQ(shown(17), 2);
    EXPECT_EQ(shown(18), 3);
    // 3 + 1 + 2 and the damaged 7 taken as 3 make 9, out of three stars for each of thirty levels;
    // both pages show the same total.
    EXPECT_EQ(home.Get<TextLabel>("LevelsCanvasStarTotal").text, "9 / 90");
    EXPECT_EQ(home.Get<TextLabel>("LevelsCanvas2StarTotal").text, "9 / 90");
}

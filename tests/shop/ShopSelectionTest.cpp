// Choosing a colour: only owned colours can be chosen, exactly one border of both pages is lit, and
// the saved choice comes back on the next load.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level_run/SaveKeys.h"
#include "shop/ColourCatalogue.h"
#include "tests/menus/HomeScene.h"

namespace {
const Color kLit = colour_catalogue::kSelectedBorder.ToColor();
const Color kUnlit = colour_catalogue::kUnselectedBorder.ToColor();

// A snapshot of every border on both pages, in catalogue order, so two snapshots can be compared
// as a whole.
std::vector<Color> Borders(HomeScene& home) {
    std::vector<Color> out;
    for (const BallColour& c : colour_catalogue::All())
        out.push_back(home.ImageColour(std::string(c.name) + "Border"));
    return out;
}

// The names of the lit borders, in catalogue order.
std::vector<std::string> LitBorders(HomeScene& home) {
    std::vector<std::string> out;
    for (const BallColour& c : colour_catalogue::All())
        if (home.ImageColour(std::string(c.name) + "Border") == kLit) out.emplace_back(c.name);
    return out;
}

// Compares exactly, without tolerance, against the same conversion from bytes that the catalogue
// colours go through.
bool IsCatalogueColour(Color c) {
    for (const BallColour& colour : colour_catalogue::All())
        if (colour.value.ToColor() == c) return true;
    return false;
}

// The value -100 stands for "save no choice" and leaves the key out. It cannot be -1, since that
// is a saved value the tests use. The list is captured by copy, because the seed runs after this
// call has returned.
StoreSeed Owning(std::vector<std::string> soldKeys, int colourValue = -100) {
    return [=](KeyValueStore& s) {
        PastFirstRun(s);
        for (const std::string& k : soldKeys) s.SetInt(k, 1);
        if (colourValue != -100) s.SetInt(SaveKeys::kColourValue, colourValue);
    };
}
}  // namespace

// A saved code without a colour must light nothing, not fall back to the default: only the store
// with no choice lights Default.
TEST(ShopSelection, TheSavedChoiceIsShownWhenTheSceneLoads) {
    struct Case {
        const char* what;
        StoreSeed seed;
        std::vector<std::string> lit;
    } cases[] = {
        {"nothing saved: the default", Owning({}), {"Default"}},
        {"a page-1 colour", Owning({"IsCyanSold"}, 4), {"Cyan"}},
        {"a page-2 colour", Owning({"IsEmeraldSold"}, 20), {"Emerald"}},
        {"12 names no colour", Owning({}, 12), {}},
        {"-1 names no colour", Owning({}, -1), {}},
        {"30 names no colour", Owning({}, 30), {}},
    };
    for (const Case& c : cases) {
        HomeScene home(c.seed);
        EXPECT_EQ(LitBorders(home), c.lit) << c.what;
        Color ball = home.ImageColour("ShopBall");
        // Find gives a null pointer for 12, -1 and 30, so these rows must not reach the comparison
        // below, which dereferences it.
        if (c.lit.empty()) {
            EXPECT_FALSE(IsCatalogueColour(ball)) << c.what << ": the ball keeps its untinted look";
        } else {
            EXPECT_EQ(ball, colour_catalogue::Find(home.store().GetInt(SaveKeys::kColourValue))
                                ->value.ToColor())
                << c.what;
        }
        // The shop's ball is read before this frame and the other two after it, as they take over
        // its colour while frames run.
        home.Frames(1);
        EXPECT_EQ(home.ImageColour("MenuBall"), ball) << c.what << ": the menu ball follows";
        EXPECT_EQ(home.ImageColour("ShopBall2"), ball) << c.what << ": so does page 2's";
    }
}

// Yellow is owned and chosen, so a wrongly accepted tap would show in the saved code, the borders
// or the ball.
TEST(ShopSelection, ATapOnAColourNotOwnedDoesNothing) {
    HomeScene home(Owning({"IsYellowSold"}, 3));
    home.Press("Shop");
    home.TakePlays("shop_select");
    std::vector<Color> before = Borders(home);
    for (const char* tile : {"BlueColorButton", "FuchsiaColorButton"}) home.Press(tile);
    home.Press("Nextpage");
    // Clears whatever the page turn played, so the count below belongs to the Indigo tap.
    home.TakePlays("shop_select");
    home.Press("IndigoColorButton");
    EXPECT_EQ(home.TakePlays("shop_select"), 0);
    EXPECT_EQ(home.store().GetInt(SaveKeys::kColourValue), 3);
    EXPECT_EQ(Borders(home), before);
    EXPECT_EQ(home.ImageColour("ShopBall"), colour_catalogue::Find(3)->value.ToColor());
}

// Walks across both pages and back. Choosing Plum must put out Blue's border on the page just
// left, and the steps that only turn the page must keep the saved code and the lit border.
TEST(ShopSelection, ExactlyOneBorderOfBothPagesIsLit) {
    struct Step {
        const char* press;
        int saved;
        const char* lit;
    } steps[] = {
        {"BlueColorButton", 1, "Blue"},  {"Nextpage", 1, "Blue"},
        {"PlumColorButton", 16, "Plum"}, {"IndigoColorButton", 29, "Indigo"},
        {"Previouspage", 29, "Indigo"},  {"DefaultColorButton", 0, "Default"},
    };
    HomeScene home(Owning({"IsBlueSold", "IsPlumSold", "IsIndigoSold"}));
    home.Press("Shop");
    for (const Step& s : steps) {
        home.Press(s.press);
        // The list covers both pages, so an old border left lit would make it longer than one name
        // and fail.
        EXPECT_EQ(LitBorders(home), std::vector<std::string>{s.lit}) << "after " << s.press;
        EXPECT_EQ(home.store().GetInt(SaveKeys::kColourValue), s.saved) << "after " << s.press;
    }
    // The steps above only show that the other borders are not lit; this asks for the exact unlit
    // colour. Default is skipped because the last step chose it.
    for (const BallColour& c : colour_catalogue::All()) {
        if (c.code == 0) continue;
        EXPECT_EQ(home.ImageColour(std::string(c.name) + "Border"), kUnlit) << c.name;
    }
    EXPECT_EQ(home.ImageColour("MenuBall"), colour_catalogue::Find(0)->value.ToColor());
}

TEST(ShopSelection, TheDefaultColourIsAlwaysFree) {
    // Starting from 12 means that no border is lit and the saved code is not 0 yet, so the tap has
    // to bring about both.
    HomeScene home(Owning({}, 12));
    home.Press("Shop");
    home.TakePlays("shop_select");
    home.Press("DefaultColorButton");
    EXPECT_EQ(home.TakePlays("shop_select"), 1);
    EXPECT_EQ(home.store().GetInt(SaveKeys::kColourValue), 0);
    EXPECT_TRUE(home.store().HasKey(SaveKeys::kColourValue));
    EXPECT_EQ(LitBorders(home), std::vector<std::string>{"Default"});
}

// Ownership is the value 1 exactly, not any nonzero number. With 2 stored, Teal keeps its lock and
// its tile chooses nothing.
TEST(ShopSelection, ASoldKeyOtherThanOneIsNotOwnership) {
    HomeScene home([](KeyValueStore& s) {
        Owning({}, 0)(s);
        s.SetInt("IsTealSold", 2);
        // Ten times the price, so a lack of coins cannot be what makes the buy button unpressable
        // below.
        s.SetFloat(SaveKeys::kCoins, 500);
    });
    home.Press("Shop");
    home.Press("Nextpage");
    home.Press("TealColorButton");
    EXPECT_EQ(home.store().GetInt(SaveKeys::kColourValue), 0);
    EXPECT_TRUE(home.Shown("TealBuyButton"));
    EXPECT_TRUE(home.Shown("TealLock"));
    EXPECT_FALSE(home.Get<Button>("TealBuyButton").interactable);
}

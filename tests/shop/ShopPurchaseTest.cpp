// Buying colours: the price, the buy buttons' guard, the payment reaching the store, and what a
// purchase leaves alone.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "level_run/BallCollidesWithCoin.h"
#include "level_run/SaveKeys.h"
#include "shop/ColourCatalogue.h"
#include "tests/menus/HomeScene.h"

namespace {
// Runs PastFirstRun first and then sets the coins, so the amount given here is the one that
// stands.
StoreSeed WithCoins(float coins) {
    return [coins](KeyValueStore& s) {
        PastFirstRun(s);
        s.SetFloat(SaveKeys::kCoins, coins);
    };
}

std::string Name(const BallColour& c) {
    return std::string(c.name);
}

// Opens the shop on the page that sells the colour.
void OpenShopAt(HomeScene& home, int page) {
    home.Press("Shop");
    if (page == 2) home.Press("Nextpage");
}
}  // namespace

// The limit itself is included, and 49.5 must not be rounded up to the price of 50.
TEST(ShopPurchase, BuyButtonsArePressableFromFiftyCoinsOn) {
    struct Case {
        float coins;
        bool pressable;
    } cases[] = {{0, false}, {49, false}, {49.5f, false}, {50, true}, {1000, true}};
    for (const Case& c : cases) {
        HomeScene home(WithCoins(c.coins));
        home.Frames(1);
        for (const BallColour& colour : colour_catalogue::All()) {
            // The default colour has no sold key and is not for sale, so no buy button is looked
            // up for it.
            if (colour.soldKey.empty()) continue;
            EXPECT_EQ(home.Get<Button>(Name(colour) + "BuyButton").interactable, c.pressable)
                << c.coins << " coins, " << colour.name;
        }
    }
}

TEST(ShopPurchase, AtExactlyFiftyCoinsLeavesNothingAndTheSaleStands) {
    HomeScene home(WithCoins(50));
    OpenShopAt(home, 1);
    home.Press("BuyBlue");
    EXPECT_EQ(home.TakePlays("shop_select"), 1);
    // A run of frames gives the wallet and the store time to copy into each other. If either still
    // held the old 50, it would come back here and undo the payment.
    home.Frames(30);
    EXPECT_FLOAT_EQ(home.store().GetFloat(SaveKeys::kCoins), 0.0f);
    // The total lives in the store, the wallet component and the shop's text, and all of them must
    // agree on 0.
    EXPECT_FLOAT_EQ(home.Get<BallCollidesWithCoin>("HomeWallet").CoinScore, 0.0f);
    EXPECT_EQ(home.Text("ShopCanvasCoinCount"), "0");
    EXPECT_EQ(home.store().GetInt("IsBlueSold"), 1);
    EXPECT_FALSE(home.Object("BlueBuyButton").IsShown());
    EXPECT_FALSE(home.Object("BlueLock").IsShown());
    EXPECT_FALSE(home.Get<Button>("GreenBuyButton").interactable) << "nothing left to pay with";

    // The scene is built anew over the same store, so what is seen from here on comes from the
    // saved keys alone.
    home.Reload();
    home.Frames(1);
    EXPECT_FALSE(home.Object("BlueBuyButton").IsShown()) << "an owned colour stays unlocked";
    EXPECT_FALSE(home.Object("BlueLock").IsShown());
    EXPECT_TRUE(home.Object("GreenBuyButton").IsShown());
    EXPECT_FLOAT_EQ(home.store().GetFloat(SaveKeys::kCoins), 0.0f);
}

TEST(ShopPurchase, BuysOnEitherPageAndLeavesTheSelectionAlone) {
    // Codes 15 and 29 are the last colours of page 1 and page 2, so both ends of the paging are
    // covered.
    for (const BallColour* colour : {colour_catalogue::Find(15), colour_catalogue::Find(29)}) {
        HomeScene home([](KeyValueStore& s) {
            // Builds the coin seed and applies it at once, then adds a selection: code 3 is
            // Yellow, marked as sold so that the choice is an owned one. One purchase takes 120
            // coins to 70.
            WithCoins(120)(s);
            s.SetInt(SaveKeys::kColourValue, 3);
            s.SetInt("IsYellowSold", 1);
        });
        OpenShopAt(home, colour->page);
        // Taken before the purchase, to be compared with the colour after it.
        Color ball = home.ImageColour("ShopBall");
        home.Press("Buy" + Name(*colour));
        home.Frames(2);
        EXPECT_FLOAT_EQ(home.store().GetFloat(SaveKeys::kCoins), 70.0f) << colour->name;
        EXPECT_EQ(home.store().GetInt(colour->soldKey), 1) << colour->name;
        EXPECT_EQ(home.store().GetInt(SaveKeys::kColourValue), 3) << "buying is not choosing";
        EXPECT_EQ(home.ImageColour("ShopBall"), ball);
        EXPECT_TRUE(home.Get<Image>("YellowBorder").color ==
                    colour_catalogue::kSelectedBorder.ToColor());

        // The same tile would do nothing before the sale, so this also shows that the purchase
        // takes effect without a reload.
        home.Press(Name(*colour) + "ColorButton");
        EXPECT_EQ(home.store().GetInt(SaveKeys::kColourValue), colour->code)
            << "its tile chooses it";
        EXPECT_EQ(home.ImageColour("ShopBall"), colour->value.ToColor());
    }
}

TEST(ShopPurchase, TwoBuysInOneFrameNeverSpendMoreThanThereIs) {
    HomeScene home(WithCoins(60));
    OpenShopAt(home, 1);
    // Both presses are queued before a frame runs, while 60 coins make both buttons pressable. The
    // first buy leaves 10, and the second must be measured against that 10, not against the 60 the
    // frame began with; otherwise the wallet would fall to -40.
    home.engine().QueuePressByName("BuyBlue");
    home.engine().QueuePressByName("BuyGreen");
    home.Frames(2);
    EXPECT_FLOAT_EQ(home.store().GetFloat(SaveKeys::kCoins), 10.0f);
    EXPECT_EQ(home.store().GetInt("IsBlueSold"), 1);
    EXPECT_EQ(home.store().GetInt("IsGreenSold"), 0) << "the second had nothing to pay with";
    EXPECT_TRUE(home.Object("GreenBuyButton").IsShown());
}

// The payment is stored by the buy itself, so it stands even in a scene whose navigator copies the
// store back into the wallet before any other component has stored the wallet's total.
TEST(ShopPurchase, ThePaymentStandsWhateverOrderTheFrameHooksRunIn) {
    std::ifstream in(BALLGAME_TEST_DIR "/../content/scenes/home.json");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json doc = nlohmann::json::parse(text.str());
    auto& objects = doc["objects"];
    auto menus = std::find_if(objects.begin(), objects.end(),
                              [](const nlohmann::json& o) { return o["name"] == "Menus"; });
    // An ASSERT, because the iterator is dereferenced next and must not be the end.
    ASSERT_NE(menus, objects.end());
    // Copied before the erase, which destroys the element and invalidates the iterator. Putting
    // the copy at the front gives the scene the object order under test.
    nlohmann::json navigator = *menus;
    objects.erase(menus);
    objects.insert(objects.begin(), navigator);

    HomeScene home(WithCoins(50));
    // The seed has already filled the store with 50 coins, and this load replaces the scene while
    // keeping them. If it failed, the rest would test the usual order, so the test stops here.
    ASSERT_TRUE(home.engine().LoadSceneFromText(doc.dump(), "Home", 32));
    OpenShopAt(home, 1);
    home.Press("BuyBlue");
    home.Frames(5);
    EXPECT_EQ(home.store().GetInt("IsBlueSold"), 1);
    EXPECT_FLOAT_EQ(home.store().GetFloat(SaveKeys::kCoins), 0.0f) << "sold, and paid for";
}

// The colour table and the level tint: the codes and their colours, the codes that name none, and
// the agreement of the level, the shop pages and the home scene's tiles on every colour.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/Renderer.h"
#include "level_run/SaveKeys.h"
#include "shop/ColourCatalogue.h"
#include "tests/menus/HomeScene.h"
#include "tests/support/TestEngine.h"

namespace {
using colour_catalogue::Find;

const Color kAuthored = Rgba32(51, 102, 153, 255).ToColor();

// Records the ball's colour in its start hook, as the death handler does: it must see the tint.
class ColourAtStart : public Component {
  public:
    Ref<SpriteRenderer> Ball;
    Color seen;
    static void Describe(FieldTable<ColourAtStart>& t) { t.Field("Ball", &ColourAtStart::Ball); }
    void OnStart() override { seen = Ball->color; }
};

// A level in miniature: a ball sprite, the tint, and a reader of the colour at start placed
// before the tint so that a tint made in a start hook would come too late for it.
const char* kLevelScene = R"({"objects": [
    {"name": "Ball", "components": [{"type": "SpriteRenderer", "shape": "ball", "color": "#336699"}]},
    {"name": "Reader", "components": [{"type": "ColourAtStart", "Ball": "Ball"}]},
    {"name": "Tint", "components": [{"type": "LevelBallColour", "Ball": "Ball"}]}]})";

struct LevelRun {
    std::unique_ptr<Engine> engine = MakeGameEngine();
    Color ball, atStart;
    explicit LevelRun(const StoreSeed& seed) {
        engine->Registry().Register<ColourAtStart>("ColourAtStart");
        seed(engine->Store());
        Scene& s = LoadText(*engine, kLevelScene);
        ball = ComponentOn<SpriteRenderer>(s, "Ball").color;
        atStart = ComponentOn<ColourAtStart>(s, "Reader").seen;
    }
};

StoreSeed Code(int code) {
    return [code](KeyValueStore& s) { s.SetInt(SaveKeys::kColourValue, code); };
}
}  // namespace

TEST(ColourCatalogue, CodesSkipTwelveAndEndAtTwentyNine) {
    struct Case {
        int code;
        const char* name;  // nullptr: the code names no colour
        Rgba32 value;
    } cases[] = {
        {0, "Default", {226, 37, 37, 255}},
        {1, "Blue", {37, 124, 226, 255}},
        {11, "DarkBrown", {165, 38, 44, 255}},
        {12, nullptr, {}},
        {13, "Charcoal", {58, 58, 58, 255}},
        {15, "Fuchsia", {255, 9, 245, 255}},
        {16, "Plum", {223, 158, 218, 255}},
        {29, "Indigo", {75, 4, 126, 255}},
        {30, nullptr, {}},
        {-1, nullptr, {}},
    };
    for (const Case& c : cases) {
        const BallColour* colour = Find(c.code);
        if (!c.name) {
            EXPECT_EQ(colour, nullptr) << "code " << c.code;
            continue;
        }
        ASSERT_NE(colour, nullptr) << "code " << c.code;
        EXPECT_EQ(colour->name, c.name);
        EXPECT_EQ(colour->value, c.value) << c.name;
    }
    EXPECT_EQ(colour_catalogue::Page(1).size(), 15u);
    EXPECT_EQ(colour_catalogue::Page(2).size(), 14u);
    EXPECT_EQ(colour_catalogue::Page(2).front().code, 16);
}

TEST(ColourCatalogue, SoldKeysAreTheSavedStateKeysInOrder) {
    auto all = colour_catalogue::All();
    ASSERT_EQ(all.size(), SaveKeys::kSoldKeys.size() + 1) << "every colour but the default is sold";
    EXPECT_TRUE(all[0].soldKey.empty());
    for (std::size_t i = 1; i < all.size(); ++i) {
        EXPECT_EQ(all[i].soldKey, SaveKeys::kSoldKeys[i - 1]);
        EXPECT_EQ(all[i].soldKey, "Is" + std::string(all[i].name) + "Sold");
    }
}

TEST(LevelBallColour, TintsTheBallBeforeAnyStartHook) {
    struct Case {
        const char* what;
        StoreSeed seed;
        Color expected;
    } cases[] = {
        {"nothing saved", [](KeyValueStore&) {}, Rgba32(226, 37, 37, 255).ToColor()},
        {"Blue", Code(1), Rgba32(37, 124, 226, 255).ToColor()},
        {"Charcoal, the first code after the gap", Code(13), Rgba32(58, 58, 58, 255).ToColor()},
        {"Indigo", Code(29), Rgba32(75, 4, 126, 255).ToColor()},
        {"12, never used", Code(12), kAuthored},
        {"-1", Code(-1), kAuthored},
        {"30, past the table", Code(30), kAuthored},
    };
    for (const Case& c : cases) {
        LevelRun run(c.seed);
        EXPECT_EQ(run.ball, c.expected) << c.what;
        EXPECT_EQ(run.atStart, c.expected) << c.what << ": the start hooks must find the tint";
    }
}

TEST(LevelBallColour, EveryCodeGivesTheSameColourInTheLevelAndInTheShop) {
    for (const BallColour& colour : colour_catalogue::All()) {
        LevelRun level(Code(colour.code));
        HomeScene home([&](KeyValueStore& s) {
            PastFirstRun(s);
            s.SetInt(SaveKeys::kColourValue, colour.code);
        });
        EXPECT_EQ(level.ball, colour.value.ToColor()) << colour.name;
        EXPECT_EQ(home.ImageColour("ShopBall"), level.ball) << colour.name;
    }
}

TEST(LevelBallColour, TheShopTilesShowTheirCatalogueColours) {
    HomeScene home;
    for (const BallColour& colour : colour_catalogue::All())
        EXPECT_EQ(home.ImageColour(std::string(colour.name) + "Tile"), colour.value.ToColor())
            << colour.name;
}

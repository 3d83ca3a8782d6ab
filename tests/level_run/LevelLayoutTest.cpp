// The level format: a grid of characters with a legend, definitions and parameters below it,
// turned into a scene document on the level template; and its errors, which name the file, the
// line and the column.

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine/content/CellRects.h"
#include "engine/content/LevelDocument.h"
#include "engine/content/LevelLayout.h"
#include "engine/content/LevelLegend.h"
#include "engine/content/SceneList.h"
#include "engine/core/SceneLoadError.h"
#include "level_objects/GhostMovement.h"
#include "level_run/BallCollidesWithCoin.h"
#include "level_run/BallMovement.h"
#include "tests/level_run/LevelRunScene.h"

namespace {
using nlohmann::json;

// A legend like the game's, small enough to read in the test.
const json kLegend = json::parse(R"({
  "legend": {
    "B": {"label": "ball", "required": "once", "place": {"Ball": [0, 0], "Camera": [5, 2]}},
    "F": {"prefab": "Flag", "label": "flag", "required": "at least once", "offset": [0, 0.5]},
    "#": {"prefab": "Ground", "merge": true, "resize": ["BoxCollider", "SpriteRenderer"]},
    "L": {"prefab": "Lava", "merge": true, "resize": ["BoxCollider"],
          "bindFirst": [{"object": "DeathHandler", "type": "PlayerDeath", "field": "lavaCollider",
                         "component": "BoxCollider"}]},
    "o": {"prefab": "Coin"},
    "$": {"prefab": "PiggyCoin"},
    "-": {"prefab": "Platform", "merge": true, "resize": ["Box"], "offset": [0, 0.25]},
    "H": {"prefab": "Hole", "bindSelf": [{"type": "Pull", "field": "body", "component": "Body"}]}
  },
  "parameters": {"Mover": {"speed": "Mover.speed", "to": "Mover.pointB"}},
  "prefabs": {
    "Flag": {"name": "Flag", "tag": "Flag"},
    "Ground": {"name": "Ground", "tag": "Ground"},
    "Lava": {"name": "Lava", "tag": "Lava"},
    "Coin": {"name": "Coin", "tag": "Coin"},
    "PiggyCoin": {"name": "PiggyCoin", "tag": "PiggyCoin"},
    "CoinBag": {"name": "Bag", "children": [{"prefab": "Coin"}, {"prefab": "PiggyCoin"}]},
    "Mover": {"name": "Mover"},
    "Platform": {"name": "Platform"},
    "Hole": {"name": "Hole"}
  }
})");

// Goes through both steps a level takes, parsing and then building, but with the small legend
// above in place of the game's. The name test.level is what the expected error messages start
// with, and a SceneLoadError from either step passes straight through to the caller.
json Build(const std::string& text) {
    LevelLayout layout = LevelLayout::Parse(text, "test.level");
    return LevelDocument::Build(layout, LevelLegend::FromJson(kLegend, "legend.json"));
}

std::string Level(const std::string& grid, const std::string& below = "") {
    return "grid:\n" + grid + "\nend\n" + below;
}

// Gives a pointer into the document, so the document must outlive it and stay unchanged meanwhile.
// Objects without an id are passed over, and null means that no object has this one.
const json* ObjectWithId(const json& doc, const std::string& id) {
    for (const json& o : doc["objects"])
        if (o.value("id", "") == id) return &o;
    return nullptr;
}

// One id can have several overrides, such as one for its position and one for its components, so
// those without a position are skipped.
const json* OverrideOf(const json& doc, const std::string& id) {
    for (const json& o : doc["overrides"])
        if (o.value("id", "") == id && o.contains("position")) return &o;
    return nullptr;
}

// The count is read from the first component of the ball's override. A missing override gives -1,
// which no count of coins reaches, so it cannot pass for a level without coins.
float TotalCoins(const json& doc) {
    for (const json& o : doc["overrides"])
        if (o["id"] == "Ball" && o.contains("components")) return o["components"][0]["TotalCoins"];
    return -1;
}
}  // namespace

TEST(LevelLayout, PlacesPrefabsAtCellCentresCountedFromTheBottomLeft) {
    // The last text row is y 0, so of these three rows the first is y 2, and the coin in its
    // second character stands at x 1, y 2.
    json doc = Build(Level(" o   $\nB   F\n######"));
    EXPECT_EQ(doc["template"], "levels/template.json");
    ASSERT_NE(ObjectWithId(doc, "Coin@1,2"), nullptr);
    EXPECT_EQ((*ObjectWithId(doc, "Coin@1,2"))["position"], json::array({1, 2}));
    EXPECT_EQ((*ObjectWithId(doc, "Coin@1,2"))["prefab"], "Coin");
    // The id keeps the cell, 4,1, while the position has the offset: 1 + 0.5 = 1.5.
    EXPECT_EQ((*ObjectWithId(doc, "Flag@4,1"))["position"], json::array({4, 1.5}))
        << "the legend's offset is added to the cell centre";
    ASSERT_NE(OverrideOf(doc, "Ball"), nullptr);
    EXPECT_EQ((*OverrideOf(doc, "Ball"))["position"], json::array({0, 1}));
    // The camera is placed by the ball's character too: the ball's cell (0, 1) plus the camera's
    // own (5, 2) gives (5, 3).
    EXPECT_EQ((*OverrideOf(doc, "Camera"))["position"], json::array({5, 3}));
}

TEST(LevelLayout, TheOriginHeaderMovesTheGrid) {
    json doc = Build("origin: 10, -3\n" + Level("B  F\n####"));
    // The origin is the centre of the bottom left cell. The ball is one row above it, so -3 + 1 =
    // -2.
    EXPECT_EQ((*OverrideOf(doc, "Ball"))["position"], json::array({10, -2}));
}

TEST(LevelLayout, MergedCellsBecomeRectanglesWithTheirSize) {
    json doc = Build(Level("B      F\n###  ###\n########"));
    std::vector<json> ground;
    for (const json& o : doc["objects"])
        if (o["prefab"] == "Ground") ground.push_back(o);
    // The pieces are expected in reading order, top row first and left to right, which is why the
    // wide bottom run is the last of the three.
    ASSERT_EQ(ground.size(), 3u) << "two runs on top, one run below them";
    EXPECT_EQ(ground[0]["id"], "Ground@0,1");
    // A merged piece takes its id from its leftmost cell but its position from its middle: columns
    // 0 to 2 have their centre at x 1.
    EXPECT_EQ(ground[0]["position"], json::array({1, 1}));
    // Eight cells, columns 0 to 7, have their centre between two cells, at x 3.5.
    EXPECT_EQ(ground[2]["position"], json::array({3.5, 0}));
    // Both components named by the legend's "resize" get the size in cells, so the collider and
    // the picture cover the same ground.
    EXPECT_EQ(ground[2]["components"], json::parse(R"([{"type": "BoxCollider", "size": [8, 1]},
                              {"type": "SpriteRenderer", "size": [8, 1]}])"));
}

TEST(LevelLayout, RowRunsThatRepeatBelowJoinThem) {
    // Two identical rows make one box; the wider row below stays apart.
    const char* rows[] = {"##  ", "##  ", "####"};
    // Merge asks for rows counted from the bottom, while the array is written top row first, hence
    // 2 - r.
    auto rects = CellRects::Merge(4, 3, [&](int c, int r) { return rows[2 - r][c] == '#'; });
    ASSERT_EQ(rects.size(), 2u);
    // The row of a rectangle is its lowest one: this box starts at row 1 and covers rows 1 and 2.
    EXPECT_EQ((std::vector<int>{rects[0].column, rects[0].row, rects[0].width, rects[0].height}),
              (std::vector<int>{0, 1, 2, 2}));
    EXPECT_EQ((std::vector<int>{rects[1].column, rects[1].row, rects[1].width, rects[1].height}),
              (std::vector<int>{0, 0, 4, 1}));
}

TEST(LevelLayout, TotalCoinsCountsCoinsPiggyCoinsAndTheFlagOnce) {
    // A coin counts 1, a piggy coin 5 and the flag 5 however many flags there are: three coins and
    // two flags give 3 + 5 = 8, one coin and two piggy coins 1 + 10 + 5 = 16. Coins inside a
    // prefab's children count as well, so the bag gives 1 + 5 + 5 = 11. The tag decides and not
    // the prefab: a coin retagged as Ground adds nothing.
    struct Case {
        const char* grid;
        const char* below;
        float total;
    } cases[] = {
        {"B F\n###", "", 5},
        {"B ooo F F\n#########", "", 8},
        {"B o$$ F\n#######", "", 16},
        {"B A F\n#####", "A: CoinBag", 11},
        {"B o F\n#####", "o: tag=Ground", 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TotalCoins(Build(Level(c.grid, c.below))), c.total) << c.grid << " / " << c.below;
}

TEST(LevelLayout, DefinitionsGiveLettersPrefabsAndParameters) {
    // The small 'a' has no definition and places nothing; it only marks the cell that to=@a refers
    // to.
    json doc = Build(Level("  a\nBA  F\n#####",
                           "A: Mover speed=2.5 to=@a rotation=90 offset=0,0.5 Mover.loop=true "
                           "name=\"Lift one\" {\"tag\": \"Lift\"}"));
    // The id comes from the cell alone; the definition's offset of 0.5 shows only in the position.
    const json* mover = ObjectWithId(doc, "Mover@1,1");
    ASSERT_NE(mover, nullptr);
    EXPECT_EQ((*mover)["position"], json::array({1, 1.5}));
    EXPECT_EQ((*mover)["rotation"], json::array({0, 0, 90}));
    EXPECT_EQ((*mover)["name"], "Lift one");
    EXPECT_EQ((*mover)["tag"], "Lift");
    // The short names go through the legend's parameters, so "to" becomes pointB with the marker's
    // cell (2, 2), while Mover.loop names its field directly. All three must end up in a single
    // Mover component.
    EXPECT_EQ((*mover)["components"],
              json::parse(R"([{"type": "Mover", "speed": 2.5, "pointB": [2, 2], "loop": true}])"));
}

TEST(LevelLayout, AmpersandNamesTheOneObjectAtALetterByItsFinalId) {
    json doc = Build(Level("BAC F\n#####", "A: Mover id=LiftA\nC: Mover Mover.partner=&A"));
    // Without its own id the first mover would be Mover@1,1; the reference has to follow the id
    // that the definition gives it.
    EXPECT_EQ((*ObjectWithId(doc, "Mover@2,1"))["components"][0]["partner"], "LiftA");
}

TEST(LevelLayout, ALevelsOwnLetterPlacesItsPrefabAsTheLegendsCharacterDoes) {
    // Two platforms with their own far ends: the legend's character and a letter of the level.
    json doc = Build(Level("B ---  aa  F\n###########", "-: Mover.pointB=1,1\na: Platform"));
    // The legend's platform covers columns 2 to 4 and the level's own letter columns 7 and 8, each
    // named after its leftmost cell.
    const json* legends = ObjectWithId(doc, "Platform@2,1");
    const json* own = ObjectWithId(doc, "Platform@7,1");
    ASSERT_NE(legends, nullptr);
    ASSERT_NE(own, nullptr) << "the letter's cells merge into one platform of their own";
    // The middle of columns 7 and 8 is 7.5, and the offset of 0.25 raises row 1 to 1.25.
    EXPECT_EQ((*own)["position"], json::array({7.5, 1.25})) << "with the character's offset";
    EXPECT_EQ((*own)["components"], json::parse(R"([{"type": "Box", "size": [2, 1]}])"))
        << "resized as the character's are, without the character's parameters";
    // A second object here would mean that the letter's cells had been placed one by one.
    EXPECT_EQ(ObjectWithId(doc, "Platform@8,1"), nullptr);
}

TEST(LevelLayout, BindSelfPointsEachPlacedObjectAtItsOwnFinalId) {
    // Three ways to get the field: the legend's character as it stands, a letter with an id of its
    // own, and a letter that sets the field itself.
    json doc = Build(Level("B H h k F\n#########", "h: Hole id=Deep\nk: Hole Pull.body=Deep:Body"));
    auto body = [&](const std::string& id) {
        return (*ObjectWithId(doc, id))["components"][0]["body"];
    };
    EXPECT_EQ(body("Hole@2,1"), "Hole@2,1:Body");
    EXPECT_EQ(body("Deep"), "Deep:Body") << "a letter of the level's own is bound too, by its id";
    EXPECT_EQ(body("Hole@6,1"), "Deep:Body") << "a field the level sets itself stays as set";
}

TEST(LevelLayout, TheFirstLavaIsTheDeathHandlersLavaCollider) {
    // The lava pools start at columns 2 and 6 of the bottom row, so the left one, Lava@2,0, is the
    // first.
    json doc = Build(Level("B       F\n##LL##LL##"));
    json expected = {
        {"id", "DeathHandler"},
        {"components", {{{"type", "PlayerDeath"}, {"lavaCollider", "Lava@2,0:BoxCollider"}}}}};
    // The whole override is compared, so a further key or component in it would fail the test too.
    EXPECT_NE(std::find(doc["overrides"].begin(), doc["overrides"].end(), expected),
              doc["overrides"].end());
}

TEST(LevelLayout, ErrorsNameTheFileLineAndColumn) {
    // Lines and columns count from 1: in "B  x F" the x is the fourth character of the second
    // line, hence 2:4. Errors about something the grid lacks have no character to point at and
    // give the line of "grid:" instead. For the pit, the bottom row lies at y -3 and its top half
    // a cell higher, at -2.5.
    struct Case {
        const char* what;
        std::string text;
        const char* mustSay;
    } cases[] = {
        {"unknown character", Level("B  x F\n######"), "test.level:2:4: unknown character 'x'"},
        {"no ball", Level("   F\n####"), "test.level:1:1: the grid has no ball ('B')"},
        {"two balls", Level("B B F\n#####"), "test.level:2:3: a second ball ('B')"},
        {"no flag", Level("B\n####"), "test.level:1:1: the grid has no flag ('F')"},
        {"unknown parameter", Level("BA F\n####", "A: Mover sped=2"),
         "test.level:5:10: unknown parameter 'sped' for prefab 'Mover'"},
        {"bad value", Level("BA F\n####", "A: Mover rotation=up"),
         "test.level:5:19: 'rotation' takes degrees about z"},
        {"marker missing", Level("BA F\n####", "A: Mover to=@z"),
         "test.level:5:13: @ 'z' must be in the grid exactly once"},
        {"unknown prefab", Level("BA F\n####", "A: Lift"), "test.level:5:4: unknown prefab 'Lift'"},
        {"defined twice", Level("BA F\n####", "A: Mover\nA: Mover"),
         "test.level:6:1: 'A' is defined twice"},
        {"tab", "grid:\nB\tF\n###\nend\n", "test.level:2:2: a tab in the grid"},
        {"no end", "grid:\nB F\n###\n",
         "test.level:1:1: the grid that starts here has no \"end\" line"},
        {"no grid", "# nothing\n", "no \"grid:\" line"},
        {"unknown header", "speed: 3\n" + Level("B F\n###"),
         "test.level:1:1: unknown header 'speed'"},
        {"bad definition", Level("B F\n###", "this is not one"),
         "test.level:5:1: expected a definition"},
        {"bad json", Level("BA F\n####", "A: Mover {\"tag\": }"),
         "test.level:5:10: the JSON here is not valid"},
        {"json of the wrong kind",
         Level("BAC F\n#####", "A: Mover {\"id\": 5}\nC: Mover Mover.partner=&A"),
         "test.level: [json.exception"},
        {"id for many", Level("Boo F\n#####", "o: id=Same"),
         "test.level:5:4: an id for 'o', which places 2 objects"},
        // The pit's floor at y -3 hides a resting ball under the screen (from y -1) yet holds it
        // above the fall limit.
        {"pit floor out of sight", "origin: 0, -3\n" + Level("B   F\n## ##\n## ##\n## ##\n#####"),
         "test.level:7:3: a floor at y -2.5, below the screen (y -1) and above the fall limit"},
        // Damaged bytes and numbers no double holds are load errors, not a crash.
        {"not utf-8", Level("BA F\n####", "A: Mover name=\xff"),
         "test.level:5:15: a byte that is not UTF-8 text"},
        {"number too big in json", Level("BA F\n####", "A: Mover {\"tag\": 1e309}"),
         "test.level:5:10: the JSON here is not valid"},
        // A ghost laid out right to left would flip its facing at its ends; within the turn
        // zone (0.4) the two points count as one column.
        {"patrol right to left",
         Level("BAh g F\n#######", "A: Mover GhostMovement.Pos1=@g GhostMovement.Pos2=@h"),
         "test.level:5:1: 'A' patrols from Pos1 at x 4 to Pos2 at x 2, right to left"},
    };
    for (const Case& c : cases) {
        try {
            Build(c.text);
            // Without this a level that builds in spite of its mistake would pass unnoticed, since
            // the checks are in the catch block.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const SceneLoadError& e) {
            // Only a part of the message is looked for, so its further wording can change without
            // breaking the test.
            EXPECT_NE(std::string(e.what()).find(c.mustSay), std::string::npos)
                << c.what << ": got \"" << e.what() << "\"";
        }
    }
}

TEST(LevelLayout, LegendErrorsNameTheLegendAndEntry) {
    // The legend is read by itself here, with no level around it, so the messages give the
    // legend's name and the entry but no line.
    struct Case {
        const char* legend;
        const char* mustSay;
    } cases[] = {
        {R"({"legend": {"o": {"prefab": "Nope"}}})",
         "legend.json: legend 'o': prefab 'Nope' is not defined"},
        {R"({"legend": {"oo": {"place": {"Ball": [0, 0]}}}})",
         "legend 'oo': a legend key is one character"},
        {R"({"legend": {"o": {"prefab": "Coin", "colour": 1}}, "prefabs": {"Coin": {}}})",
         "legend 'o': unknown key \"colour\""},
        {R"({"legend": {"o": {"prefab": "Coin", "resize": ["BoxCollider"]}}, "prefabs": {"Coin": {}}})",
         "\"resize\" only applies to merged cells"},
        {R"({"parameters": {"Coin": {"speed": "nodot"}}, "prefabs": {"Coin": {}}})",
         "parameter 'Coin.speed' must name a \"Component.field\""},
        {R"({"legend": {"h": {"prefab": "Coin", "bindSelf": [{"type": "Pull"}]}}, "prefabs": {"Coin": {}}})",
         "legend 'h': \"bindSelf.field\" must be a text"},
    };
    for (const Case& c : cases) {
        try {
            // Only the throw matters, so the result is dropped. A slip in the JSON of a case would
            // throw the parser's own exception, which the catch below does not take.
            LevelLegend::FromJson(json::parse(c.legend), "legend.json");
            ADD_FAILURE() << c.legend << ": no error";
        } catch (const SceneLoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mustSay), std::string::npos)
                << "got \"" << e.what() << "\"";
        }
    }
}

// A legend that cannot be read is the level's error too: the message starts with the level file
// and the line of its "legend:" header, then says what is wrong with the legend.
TEST(LevelLayout, ALegendThatCannotBeReadIsNamedByTheLevelThatAsksForIt) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's directory.
    fs::path dir = fs::temp_directory_path() / ("legend_errors_" + std::to_string(getpid()));
    fs::create_directories(dir);
    // The temporary stream closes at the end of this statement, so the cut-off JSON is on disk
    // before a level asks for it. The legend missing.json is deliberately not written.
    std::ofstream(dir / "broken.json") << "{\"legend\": ";
    struct Case {
        const char* header;
        // Column 9 is where the value starts, after the eight characters of "legend: ". Without
        // the header there is no line to point at, and the message has the file name alone.
        std::vector<std::string> mustSay;
    } cases[] = {
        {"legend: missing.json\n",
         {"my.level:1:9: ", "missing.json: the level legend cannot be read"}},
        {"legend: broken.json\n", {"my.level:1:9: ", "broken.json: not valid JSON"}},
        {"", {"my.level: ", "legend.json: the level legend cannot be read"}},
    };
    for (const Case& c : cases) {
        try {
            // The level file itself is not on disk: its text is passed in, and the path serves for
            // the messages and for finding the legend beside it.
            LevelDocument::Build(dir / "my.level", c.header + Level("B  F\n####"));
            ADD_FAILURE() << c.header << ": no error";
        } catch (const SceneLoadError& e) {
            for (const std::string& say : c.mustSay)
                EXPECT_NE(std::string(e.what()).find(say), std::string::npos)
                    << c.header << ": got \"" << e.what() << "\"";
        }
    }
    // A failed expectation does not leave the test, so the directory is removed after failed cases
    // too.
    fs::remove_all(dir);
}

TEST(LevelLayout, TheGameChecksParameterFieldsAgainstTheRegisteredTypes) {
    // Through the engine's scene list, as a level is loaded in the game.
    auto engine = MakeGameEngine();
    std::string text = LevelRunScene::LevelText("B o F\n#####", "o: CircleCollider.radious=0.2");
    std::filesystem::path file = std::filesystem::temp_directory_path() /
                                 ("ballgame-bad-field-" + std::to_string(::getpid()) + ".level");
    std::ofstream(file) << text;
    // Added at the end of the list, so its index is the count less one and no scene of the game
    // changes its place.
    SceneList::Of(*engine).Add({"Bad", file.string()});
    // At this level a bad file is not an exception: the load returns false and the message goes to
    // the engine's errors.
    EXPECT_FALSE(engine->LoadSceneNow(static_cast<int>(engine->Scenes().Count()) - 1));
    // This has to stop the test, because back() on an empty list is undefined.
    ASSERT_FALSE(engine->Errors().empty());
    EXPECT_NE(engine->Errors().back().find(
                  ".level:6:4: parameter "
                  "'CircleCollider.radious': CircleCollider has no field 'radious'"),
              std::string::npos)
        << engine->Errors().back();
    std::filesystem::remove(file);
}

TEST(LevelLayout, TheSceneryHeaderNamesTheCamerasBackdrop) {
    json doc = Build("scenery: works\n" + Level("B F\n###"));
    bool found = false;
    // The camera also has an override with only a position, which is passed over here.
    for (const json& o : doc["overrides"])
        if (o["id"] == "Camera" && o.contains("components"))
            found = o["components"][0] == json({{"type", "Backdrop"}, {"scenery", "works"}});
    EXPECT_TRUE(found) << doc["overrides"].dump();
    try {
        // Capitals and a space are both outside what a scenery name may hold; column 10 is the
        // start of the value.
        Build("scenery: Big Town\n" + Level("B F\n###"));
        ADD_FAILURE() << "no error";
    } catch (const SceneLoadError& e) {
        EXPECT_NE(std::string(e.what()).find("test.level:1:10: scenery takes a name in lowercase"),
                  std::string::npos)
            << e.what();
    }
}

TEST(LevelLayout, ALedgeOnTheFloorIsDrawnDownOverTheFloorsTopEdge) {
    // The ledge is the pair of cells in the top row. It rests on the run of four below it, and the
    // full bottom row is the floor looked up by Ground@0,0.
    json doc = Build(Level(" ##  \nB####F\n######"));
    const json* ledge = ObjectWithId(doc, "Ground@1,2");
    const json* floor = ObjectWithId(doc, "Ground@0,0");
    ASSERT_TRUE(ledge && floor) << doc["objects"].dump();
    // Gives a null value when the object has no MeshRenderer, which is how the floor is told to
    // have no drawing change.
    auto mesh = [](const json& o) {
        for (const json& c : o["components"])
            if (c["type"] == "MeshRenderer") return c;
        return json();
    };
    // The f matters: the float -0.15 widened to a double is not equal to the double -0.15.
    EXPECT_EQ(mesh(*ledge)["offset"], json({0, -0.15f}));
    EXPECT_EQ(mesh(*ledge)["order"], 1);
    EXPECT_TRUE(mesh(*floor).is_null()) << "the floor itself is drawn as it is";
}

TEST(LevelLayout, TheGroundHeaderSwapsTheWorldsGroundArt) {
    json doc = Build("ground: snow\n" + Level("B F\n###"));
    // Stays null when no camera override has components, and the comparison below then fails.
    json backdrop;
    for (const json& o : doc["overrides"])
        if (o["id"] == "Camera" && o.contains("components")) backdrop = o["components"][0];
    EXPECT_EQ(backdrop, json({{"type", "Backdrop"}, {"groundArt", "ground_snow"}}));
    try {
        // Lava is a prefab of the legend but not one of the four kinds of ground art.
        Build("ground: lava\n" + Level("B F\n###"));
        ADD_FAILURE() << "no error";
    } catch (const SceneLoadError& e) {
        EXPECT_NE(
            std::string(e.what()).find("test.level:1:9: ground takes grass, stone, snow or rock"),
            std::string::npos)
            << e.what();
    }
}

TEST(LevelLayout, TheNameHeaderFillsTheTitleCardAndTheCompletionScreen) {
    json doc = Build("name: Ferry Crossing\n" + Level("B F\n###"));
    // Counting catches a name that reaches only one of the two labels.
    int labels = 0;
    for (const json& o : doc["overrides"])
        if ((o["id"] == "LevelTitle" || o["id"] == "CompleteLevelName") &&
            o["components"][0]["text"] == "Ferry Crossing")
            ++labels;
    EXPECT_EQ(labels, 2);
    // Letters beyond ASCII are allowed in a name as long as their bytes are whole UTF-8
    // characters.
    EXPECT_NO_THROW(Build("name: Fjäll \xE2\x80\x93 Peaks\n" + Level("B F\n###")));
    // 41 characters is one over the limit, a tab is refused with the same message, and the byte C3
    // opens a two-byte character whose second byte never comes.
    const std::pair<std::string, const char*> bad[] = {
        {"name: Tab\there", "test.level:1:7: name takes up to 40 characters"},
        {"name: " + std::string(41, 'x'), "test.level:1:7: name takes up to 40 characters"},
        {"name: \xC3", "test.level:1:7: a byte that is not UTF-8 text"},
    };
    for (const auto& [header, says] : bad) {
        try {
            Build(header + "\n" + Level("B F\n###"));
            ADD_FAILURE() << header << ": no error";
        } catch (const SceneLoadError& e) {
            EXPECT_NE(std::string(e.what()).find(says), std::string::npos) << e.what();
        }
    }
}

// The format checks levels with figures of the game's components, kept beside it because the
// components sit above the engine; a change on one side only would count coins or judge pits
// and patrols by figures the game no longer plays by.
TEST(LevelLayout, TheFormatsFiguresAreTheGamesOwn) {
    struct Case {
        const char* what;
        double format, game;
    } cases[] = {
        {"a coin's value", LevelDocument::kCoinValue, BallCollidesWithCoin::kCoinValue},
        {"a piggy coin's value", LevelDocument::kPiggyCoinValue,
         BallCollidesWithCoin::kPiggyCoinValue},
        {"the flag's bonus", LevelDocument::kFlagBonus, BallCollidesWithCoin::kFlagBonus},
        {"the fall limit", LevelDocument::kFallLimit, BallMovement::kFallLimit},
        {"a ghost's turn zone", LevelDocument::kGhostTurnZone, GhostMovement::kTurnZone},
    };
    // Both figures are widened to double and compared exactly, so 0.4 kept as a float on one side
    // and as a double on the other would fail.
    for (const Case& c : cases) EXPECT_EQ(c.format, c.game) << c.what;
}

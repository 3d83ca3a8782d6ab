// Scene documents: fields through the field tables, prefabs, references, and the load errors that
// name the file, the object and the field.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/builtin/MakeEngine.h"
#include "engine/content/SceneList.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiElements.h"
#include "tests/support/TestEngine.h"

namespace {
// Carries references, a list and numbers for scene texts to fill in, so loading can be checked
// from the outside. Most tests register it, load a text and look at the resulting objects, or load
// a faulty text and look at the newest error and at the active scene. Others go on from a loaded
// scene, pressing a button bound to its handler or spawning a copy, and the last one loads real
// files from a temporary directory.
class Holder : public Component {
  public:
    Ref<SceneObject> target;
    Ref<SpriteRenderer> sprite;
    std::vector<Ref<SceneObject>> many;
    // The default lies within the range given in Describe, so a Holder that leaves speed out still
    // loads.
    float speed = 3;
    int count = 0;
    static void Describe(FieldTable<Holder>& t) {
        t.Field("target", &Holder::target).Optional();
        t.Field("sprite", &Holder::sprite).Optional();
        t.Field("many", &Holder::many);
        // Positive excludes zero: the error table below expects speed 0 to be refused.
        t.Field("speed", &Holder::speed, Range::Positive());
        t.Field("count", &Holder::count);
        // Registers a callable and not a member function, so a scene file can bind to "Holder.Go"
        // although the class has no method Go.
        t.Handler("Go", std::function<void(Holder&)>([](Holder& h) { ++h.count; }));
    }
};

// A component that cannot work without its target.
class Needy : public Component {
  public:
    Ref<SceneObject> target;
    // Without Optional, a file that leaves the target out fails to load, where a Holder would be
    // accepted.
    static void Describe(FieldTable<Needy>& t) { t.Field("target", &Needy::target); }
};

// Both types must be registered before any text naming them is loaded; otherwise the load ends in
// "unknown component type".
std::unique_ptr<Engine> HolderEngine() {
    auto e = MakeTestEngine();
    e->Registry().Register<Holder>("Holder");
    e->Registry().Register<Needy>("Needy");
    return e;
}
}  // namespace

TEST(SceneFile, ReadsFieldsReferencesPrefabsAndChildren) {
    auto engine = HolderEngine();
    // FirstCoin overrides just the colour of its prefab, and the second coin overrides no
    // component field at all, so the two together show what is merged and what is left alone. The
    // references to them are made by id, since both coins have the same name.
    Scene& s = LoadText(*engine, R"({
      "prefabs": {"Coin": {"name": "Coin", "tag": "Coin", "components": [
          {"type": "SpriteRenderer", "shape": "coin", "color": "#FFD000"},
          {"type": "CircleCollider", "radius": 0.3, "sensor": true}]}},
      "objects": [
        {"prefab": "Coin", "id": "FirstCoin", "position": [3, 1],
         "components": [{"type": "SpriteRenderer", "color": [1, 0, 0, 1]}]},
        {"prefab": "Coin", "position": [4, 1]},
        {"name": "Parent", "position": [10, 0], "rotation": [0, 180, 0],
         "children": [{"name": "Kid", "position": [1, 2]}]},
        {"name": "H", "components": [{"type": "Holder", "target": "Parent/Kid",
          "sprite": "FirstCoin", "many": ["FirstCoin", "Parent"], "speed": 2.5}]}]})");
    auto coins = s.FindTagged("Coin");
    ASSERT_EQ(coins.size(), 2u);
    // The use's [1, 0, 0, 1] wins over the prefab's #FFD000, while the shape, which the use does
    // not mention, comes through from the prefab.
    EXPECT_EQ(coins[0]->Get<SpriteRenderer>()->color, (Color{1, 0, 0, 1}))
        << "an object's component fields lie over its prefab's";
    EXPECT_EQ(coins[0]->Get<SpriteRenderer>()->shape, "coin");
    EXPECT_TRUE(coins[1]->Get<CircleCollider>()->IsSensor());
    auto& h = ComponentOn<Holder>(s, "H");
    // Compares addresses, so the reference must lead to the very object in the scene and not to
    // one that merely looks alike.
    EXPECT_EQ(&*h.target, &ObjectNamed(s, "Kid"));
    // The child's offset is simply added: 10 + 1 = 11 and 0 + 2 = 2. The parent's half turn does
    // not swing the child round to x = 9; it shows up as Mirrored instead.
    EXPECT_EQ(h.target->Position(), (Vec3{11, 2, 0}));
    EXPECT_TRUE(h.target->Mirrored()) << "a child of a mirrored parent is drawn mirrored";
    // The file names just the object; the field's type, Ref<SpriteRenderer>, decides which of its
    // components is meant.
    EXPECT_EQ(h.sprite.Ptr(), coins[0]->Get<SpriteRenderer>());
    EXPECT_EQ(h.many.size(), 2u);
    EXPECT_FLOAT_EQ(h.speed, 2.5f);
}

// Objects made from a prefab share the prefab's document: each use lays its own fields over it,
// and what one use sets reaches no other use and not the prefab.
TEST(SceneFile, PrefabUsesLayTheirFieldsOverThePrefabAndKeepThemToThemselves) {
    auto engine = HolderEngine();
    // Blue changes the colour and adds a collider and a child, Plain changes nothing, and Green
    // goes through two layers, BigCoin over Coin. Plain comes after Blue in the list, so anything
    // Blue had written into the shared prefab would turn up in Plain.
    Scene& s = LoadText(*engine, R"({
      "prefabs": {
        "Coin": {"name": "Coin", "tag": "Coin", "components": [
            {"type": "SpriteRenderer", "shape": "coin", "color": "#FF0000", "order": 3}],
            "children": [{"name": "Shine"}]},
        "BigCoin": {"prefab": "Coin", "name": "BigCoin", "components": [
            {"type": "SpriteRenderer", "size": [2, 2]}]}},
      "objects": [
        {"prefab": "Coin", "id": "Blue", "components": [{"type": "SpriteRenderer", "color": "#0000FF"},
                                                       {"type": "CircleCollider", "radius": 0.5}],
         "children": [{"name": "Sparkle"}]},
        {"prefab": "Coin", "id": "Plain"},
        {"prefab": "BigCoin", "id": "Green", "tag": "Big",
         "components": [{"type": "SpriteRenderer", "color": "#00FF00"}]},
        {"name": "Twice", "components": [{"type": "BoxCollider"}, {"type": "BoxCollider"}]}]})");
    // Blue's counts are the prefab's sprite plus its own collider, 2, and Shine plus Sparkle, 2.
    // Green takes its size from BigCoin, its colour and tag from itself, and shape and order from
    // Coin. Blue and Plain give no size and so show the renderer's default of 1 by 1.
    struct Case {
        const char* id;
        Color color;
        Vec2 size;
        const char* tag;
        std::size_t components, children;
    } cases[] = {
        {"Blue", {0, 0, 1, 1}, {1, 1}, "Coin", 2, 2},
        {"Plain", {1, 0, 0, 1}, {1, 1}, "Coin", 1, 1},
        {"Green", {0, 1, 0, 1}, {2, 2}, "Big", 1, 1},
    };
    for (const Case& c : cases) {
        // Looked up by id because the name will not do: Blue and Plain are both called Coin.
        SceneObject* o = nullptr;
        for (SceneObject* x : s.Objects())
            if (x->FileId() == c.id) o = x;
        ASSERT_NE(o, nullptr) << c.id;
        auto* sprite = o->Get<SpriteRenderer>();
        ASSERT_NE(sprite, nullptr) << c.id;
        EXPECT_EQ(sprite->color, c.color) << c.id;
        EXPECT_EQ(sprite->size, c.size) << c.id;
        EXPECT_EQ(sprite->shape, "coin") << c.id << ": the prefab's field under the use's";
        EXPECT_EQ(sprite->order, 3) << c.id;
        EXPECT_EQ(o->Tag(), c.tag) << c.id;
        EXPECT_EQ(o->Components().size(), c.components) << c.id << ": one sprite, merged";
        EXPECT_EQ(o->Children().size(), c.children) << c.id << ": the prefab's and its own";
    }
    // Merging by type applies between a prefab and its use. Within a single list, two entries of
    // one type remain two components.
    EXPECT_EQ(ObjectNamed(s, "Twice").Components().size(), 2u)
        << "an object's own list may hold two components of one type";
}

TEST(SceneFile, ErrorsNameTheFileObjectAndField) {
    // Each row holds a label for failure output, a faulty scene text and a piece of the message it
    // must cause. The piece is searched for within the message, so wording around it may change,
    // but the object, field and reason it quotes may not. In the number row, 1e309 is beyond the
    // largest double, about 1.8e308, and is refused while the text is being parsed.
    struct Case {
        const char* what;
        const char* json;
        const char* mustSay;
    } cases[] = {
        {"unknown type", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "object 'A': unknown component type 'Nope'"},
        {"unknown field",
         R"({"objects": [{"name": "A", "components": [{"type": "Holder", "sped": 1}]}]})",
         "object 'A': Holder.sped: no such field"},
        {"dangling reference",
         R"({"objects": [{"name": "A", "components": [{"type": "Holder", "target": "Ghost"}]}]})",
         "object 'A': Holder.target: reference 'Ghost' names no object"},
        {"wrong type",
         R"({"objects": [{"name": "A", "components": [{"type": "Holder", "speed": "fast"}]}]})",
         "object 'A': Holder.speed: expected a number"},
        {"out of range",
         R"({"objects": [{"name": "A", "components": [{"type": "Holder", "speed": 0}]}]})",
         "object 'A': Holder.speed: value 0 is out of range"},
        {"reference to a missing component",
         R"({"objects": [{"name": "A", "components": [{"type": "Holder", "sprite": "A"}]}]})",
         "object 'A': Holder.sprite: object 'A' has no component"},
        {"unknown handler",
         R"({"objects": [{"name": "A", "components": [{"type": "Holder"}, {"type": "Button", "onPress": ["A:Holder.Run"]}]}]})",
         "object 'A': Button.onPress: component Holder has no handler 'Run'"},
        {"ambiguous reference",
         R"({"objects": [{"name": "C"}, {"name": "C"}, {"name": "A", "components": [{"type": "Holder", "target": "C"}]}]})",
         "reference 'C' is ambiguous"},
        {"unknown object key", R"({"objects": [{"name": "A", "postion": [1, 2]}]})",
         "object 'A': unknown key \"postion\""},
        {"bad colour",
         R"({"objects": [{"name": "A", "components": [{"type": "SpriteRenderer", "color": "red"}]}]})",
         "object 'A': SpriteRenderer.color: expected a colour"},
        {"not JSON", R"({"objects": [)", "not valid JSON"},
        {"number no double holds", R"({"objects": [{"name": "A", "position": [1e309, 0]}]})",
         "not valid JSON"},
        {"missing prefab", R"({"objects": [{"prefab": "Coin"}]})",
         "prefab \"Coin\" is not defined"},
        {"fraction for a whole number",
         R"({"objects": [{"name": "A", "components": [{"type": "Holder", "count": 1.5}]}]})",
         "object 'A': Holder.count: expected a whole number, got 1.5"},
        {"one reference for a list",
         R"({"objects": [{"name": "A", "components": [{"type": "Holder", "many": "A"}]}]})",
         "object 'A': Holder.many: expected a list, got \"A\""},
        {"a text inside a position", R"({"objects": [{"name": "A", "position": [1, "up"]}]})",
         "object 'A': expected [x, y, z], got [1,\"up\"]"},
        {"a number for a flag",
         R"({"objects": [{"name": "A", "components": [{"type": "CircleCollider", "sensor": 1}]}]})",
         "object 'A': CircleCollider.sensor: expected true or false, got 1"},
        {"a name outside an enum's",
         R"({"objects": [{"name": "A", "components": [{"type": "RigidBody", "bodyType": "static"}]}]})",
         "RigidBody.bodyType: expected one of \"dynamic\", \"kinematic\", got \"static\""},
        {"a long value is cut short in the message",
         R"({"objects": [{"name": "A", "components": [{"type": "Holder", "speed": "a very long text that goes on and on and on"}]}]})",
         "expected a number, got \"a very long text that goes on and on..."},
        {"needed reference left unset",
         R"({"objects": [{"name": "A", "components": [{"type": "Needy"}]}]})",
         "object 'A': Needy.target: a reference it needs is not set"},
    };
    for (const Case& c : cases) {
        // A new engine per row, so the newest error belongs to this row and no scene from an
        // earlier one can be active.
        auto engine = HolderEngine();
        EXPECT_FALSE(engine->LoadSceneFromText(c.json, "broken.json", 1)) << c.what;
        // Calling back() on an empty list would be undefined, so the test stops here if nothing
        // was reported.
        ASSERT_FALSE(engine->Errors().empty()) << c.what;
        const std::string& msg = engine->Errors().back();
        // Checked apart from mustSay, whose rows leave the file name out.
        EXPECT_NE(msg.find("broken.json"), std::string::npos) << c.what << ": " << msg;
        EXPECT_NE(msg.find(c.mustSay), std::string::npos) << c.what << ": " << msg;
        // With no scene loaded before, a failed load must leave none behind, not even a half-built
        // one.
        EXPECT_EQ(engine->ActiveScene(), nullptr) << c.what;
    }
}

TEST(SceneFile, ABrokenSceneKeepsTheCurrentOne) {
    auto engine = HolderEngine();
    LoadText(*engine, R"({"objects": [{"name": "Keep"}]})");
    // The text is valid JSON, but objects is a number where a list belongs, so the failure comes
    // after parsing.
    EXPECT_FALSE(engine->LoadSceneFromText(R"({"objects": 5})", "broken.json", 2));
    // The counterpart to the error table: here a scene was active before the failed load, and it
    // has to be the one still active.
    EXPECT_EQ(engine->ActiveScene()->Objects().front()->Name(), "Keep");
}

TEST(SceneFile, HandlersBindByNameIncludingTableEntries) {
    auto engine = HolderEngine();
    // The button sits under a UiLayer and the Holder on another object, so the handler is found
    // through the reference "A:Holder.Go" and not by nearness in the tree.
    Scene& s = LoadText(*engine, R"({"objects": [
        {"name": "A", "components": [{"type": "Holder"}]},
        {"name": "UI", "components": [{"type": "UiLayer"}], "children": [
          {"name": "GoButton", "components": [{"type": "Button", "onPress": ["A:Holder.Go"]}]}]}]})");
    // The press is queued, and the count is read after a frame has run. A count of exactly 1 shows
    // that one press calls the handler once.
    engine->QueuePressByName("Go");
    RunFrames(*engine, 1);
    EXPECT_EQ(ComponentOn<Holder>(s, "A").count, 1);
}

TEST(SceneFile, CopiesPointTheirInnerReferencesAtTheCopies) {
    auto engine = HolderEngine();
    // Effect holds one reference into its own tree, to Spark, and one to an object outside it, so
    // a single copy shows both treatments.
    Scene& s = LoadText(*engine, R"({"objects": [
        {"name": "Outside"},
        {"name": "Effect", "components": [{"type": "Holder", "target": "Effect/Spark", "many": ["Outside"]}],
         "children": [{"name": "Spark"}]}]})");
    SceneObject& copy = s.Spawn(ObjectNamed(s, "Effect"), {5, 6, 0}, {});
    auto* h = copy.Get<Holder>();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(copy.Position(), (Vec3{5, 6, 0}));
    // Compared by address, because the original's child and the copy's share the name Spark. A
    // copy still tied to the original would point at the wrong one of the two.
    EXPECT_EQ(&*h->target, copy.Children().front())
        << "a reference into the copied tree follows it";
    EXPECT_EQ(&*h->many[0], &ObjectNamed(s, "Outside")) << "a reference outside it stays";
}

TEST(SceneFile, TemplatesThatNameEachOtherAreALoadError) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test processes running at the same time out of each other's
    // files.
    fs::path root = fs::temp_directory_path() / ("template_loop_" + std::to_string(::getpid()));
    fs::create_directories(root);
    // The stream is a temporary, so the file is flushed and closed by the end of the statement,
    // before anything reads it.
    auto write = [&](const char* name, const char* text) { std::ofstream(root / name) << text; };
    write("scenes.json", R"({"scenes": [{"name": "A", "file": "a.json"}]})");
    // The three files form a ring, a to b to c and back to a, so following templates without
    // noticing the repeat would go on without end.
    write("a.json", R"({"template": "b.json", "objects": []})");
    write("b.json", R"({"template": "c.json", "objects": []})");
    write("c.json", R"({"template": "a.json", "objects": []})");
    auto made = MakeEngine(root, std::make_unique<KeyValueStore>());
    Engine& engine = *made;
    // Reading the list makes scene A known to the engine; it is then loaded by its index, 0.
    SceneList::Of(engine).Read(root / "scenes.json");
    EXPECT_FALSE(engine.LoadSceneNow(0));
    ASSERT_FALSE(engine.Errors().empty());
    // The chain starts with the scene's own file, follows the templates in order and ends with the
    // name that came up again, so the whole ring can be read from the message.
    EXPECT_NE(engine.Errors().back().find(
                  "templates name each other: a.json -> b.json -> c.json -> a.json"),
              std::string::npos)
        << engine.Errors().back();
    fs::remove_all(root);
}

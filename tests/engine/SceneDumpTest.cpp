// The scene dump (and so the frame digest) is written by the field tables: every field of every
// component as a scene file would write it, and the states a table shows besides.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "engine/content/JsonField.h"
#include "engine/content/SceneDump.h"
#include "engine/physics/RigidBody.h"
#include "tests/support/TestEngine.h"

namespace {
using nlohmann::json;

// Offers a field of each reference kind, a list, a number and a handler, for checking how the dump
// writes them. One test compares dumped values with those of a scene text, another checks that a
// dumped state is refused as input. The last dumps a level, loads the plain fields into fresh
// components in a scratch scene, dumps that and compares the two, so reader and writer are tested
// against each other.
class Holder : public Component {
  public:
    Ref<SceneObject> target;
    Ref<Component> sprite;
    std::vector<Ref<SceneObject>> many;
    int count = 0;
    static void Describe(FieldTable<Holder>& t) {
        // Optional lets a Holder load with this reference unset.
        t.Field("target", &Holder::target).Optional();
        t.Field("sprite", &Holder::sprite).Optional();
        t.Field("many", &Holder::many);
        t.Field("count", &Holder::count);
        t.Handler("Go", &Holder::Go);
    }
    void Go() { ++count; }
};

// Finds the first component of that type on an object of that name, or returns null. The pointer
// leads into the dump passed in, so it is good just as long as that dump lives unchanged.
const json* DumpedComponent(const json& dump, const std::string& object, const std::string& type) {
    for (const json& o : dump["objects"])
        if (o["name"] == object)
            for (const json& c : o["components"])
                if (c["type"] == type) return &c;
    return nullptr;
}
}  // namespace

TEST(SceneDump, WritesEachFieldAsASceneFileWouldAndTheStatesBesides) {
    auto engine = MakeTestEngine();
    engine->Registry().Register<Holder>("Holder");
    Scene& s = LoadText(*engine, R"({"objects": [
        {"name": "Coin", "id": "FirstCoin", "components": [
            {"type": "SpriteRenderer", "color": "#FF0000"},
            {"type": "CircleCollider", "radius": 0.5, "sensor": true}]},
        {"name": "Parent", "children": [{"name": "Kid"}]},
        {"name": "Lift", "components": [{"type": "RigidBody", "bodyType": "kinematic"}]},
        {"name": "Crate", "components": [{"type": "RigidBody", "gravityScale": 0},
                                         {"type": "BoxCollider"}]},
        {"name": "H", "components": [
            {"type": "Holder", "target": "Parent/Kid", "sprite": "FirstCoin:SpriteRenderer",
             "many": ["FirstCoin", "Parent"], "count": 7},
            {"type": "Button", "onPress": ["H:Holder.Go"]}]}]})");
    // The velocity is set in code because a file may not set it. With gravityScale 0 the frame
    // that follows adds no fall, so {2, 0} is still there when dumped.
    ComponentOn<RigidBody>(s, "Crate").SetVelocity({2, 0});
    RunFrames(*engine, 1);
    const json dump = DumpScene(*engine);
    // The expected values are in the dump's spelling, which may differ from the file's: "#FF0000"
    // comes back as four numbers. Braces around a single text, as for onPress, make a list of one
    // and not a plain string.
    struct Case {
        const char* object;
        const char* type;
        const char* key;
        json expected;
    } cases[] = {
        {"H", "Holder", "target", "Parent/Kid"},
        {"H", "Holder", "sprite", "FirstCoin:SpriteRenderer"},
        {"H", "Holder", "many", {"FirstCoin", "Parent"}},
        {"H", "Holder", "count", 7},
        {"H", "Button", "onPress", {"H:Holder.Go"}},
        {"Coin", "SpriteRenderer", "color", {1.0, 0.0, 0.0, 1.0}},
        {"Coin", "CircleCollider", "radius", 0.5},
        {"Coin", "CircleCollider", "sensor", true},
        {"Lift", "RigidBody", "bodyType", "kinematic"},
        {"Crate", "RigidBody", "velocity", {2.0, 0.0}},
    };
    for (const Case& c : cases) {
        const json* comp = DumpedComponent(dump, c.object, c.type);
        ASSERT_NE(comp, nullptr) << c.object << " " << c.type;
        // Checked first because reading a missing key from a const json is undefined behaviour,
        // not an error that could be caught.
        ASSERT_TRUE(comp->contains(c.key)) << c.type << "." << c.key << " in " << comp->dump();
        EXPECT_EQ((*comp)[c.key], c.expected) << c.type << "." << c.key;
    }
}

TEST(SceneDump, AStateIsNotAFieldAFileMaySet) {
    auto engine = MakeTestEngine();
    EXPECT_FALSE(engine->LoadSceneFromText(
        R"({"objects": [{"name": "A", "components": [{"type": "RigidBody", "velocity": [1, 0]}]}]})",
        "broken.json", 1));
    ASSERT_FALSE(engine->Errors().empty());
    EXPECT_NE(engine->Errors().back().find("broken.json: object 'A': RigidBody.velocity"),
              std::string::npos)
        << engine->Errors().back();
}

// Every field of every component of a real level, as dumped, loads into a fresh component of its
// type and is written back the same: a codec whose writer and reader disagree shows up here.
TEST(SceneDump, EveryFieldOfALevelReadsBackAsItIsWritten) {
    auto engine = MakeGameEngine();
    ASSERT_TRUE(engine->LoadSceneNow("Level01"));
    RunFrames(*engine, 30);
    // Taken before the scratch scene is made, because the later DumpScene call on the same engine
    // gives the scratch objects instead.
    const json dump = DumpScene(*engine);
    Scene& scratch = engine->NewScene("Scratch", 99);
    // Stays empty, so no reference could be resolved through it; the loop below leaves reference
    // fields out.
    std::unordered_map<std::string, std::vector<SceneObject*>> ids;
    LoadContext ctx{*engine, scratch, ids};
    std::set<std::string> typesSeen;
    // Points into dump, which is const and outlives this list.
    std::vector<const json*> written;  // in the order of the fresh objects
    for (const json& object : dump["objects"])
        for (const json& comp : object["components"]) {
            const ComponentType* type = engine->Registry().Find(comp["type"].get<std::string>());
            ASSERT_NE(type, nullptr) << comp["type"];
            // One new object per component, even where the level had several on one object. That
            // keeps the i-th scratch object in step with written[i], its component being the first
            // in its list.
            Component& fresh = type->add(scratch.CreateObject("Fresh"));
            typesSeen.insert(type->name);
            written.push_back(&comp);
            for (const FieldEntry& f : type->fields) {
                // Comes before the skip below, so states and references must at least be present
                // in the dump although they are not read back.
                ASSERT_TRUE(comp.contains(f.key)) << type->name << "." << f.key;
                if (!f.load || f.remap) continue;  // states; references name the level's objects
                ASSERT_NO_THROW(f.load(fresh, JsonField(comp[f.key]), ctx))
                    << object["id"] << ": " << type->name << "." << f.key << " = "
                    << comp[f.key].dump();
            }
        }
    // No frame runs between loading and this dump, so a difference comes from reading or writing
    // and not from the simulation.
    const json again = DumpScene(*engine)["objects"];
    // Equal sizes are needed before the loop indexes both lists with the same i.
    ASSERT_EQ(again.size(), written.size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        const json& before = *written[i];
        const json& after = again[i]["components"][0];
        const ComponentType* type = engine->Registry().Find(before["type"].get<std::string>());
        for (const FieldEntry& f : type->fields) {
            // The same filter as when loading: skipped fields hold the fresh component's defaults
            // and would not match the level's.
            if (!f.load || f.remap) continue;
            EXPECT_EQ(after[f.key], before[f.key]) << type->name << "." << f.key;
        }
    }
    // Guards against an empty pass: with no components in the dump the loops above would check
    // nothing and still succeed.
    EXPECT_TRUE(typesSeen.count("RigidBody") && typesSeen.count("BallMovement"))
        << "the level's ball is among what was read back";
}

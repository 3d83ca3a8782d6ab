// Distance culling: each tag's distance in x only, strictly farther is culled, level with the
// ball keeps the last state, the ground's spin stays stopped, the lava's embers run out, and the
// lists follow the scene from frame to frame.

#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Renderer.h"
#include "level_objects/ObjectManager.h"
#include "tests/level_objects/LevelObjectsScene.h"

namespace {
// std::to_string writes six decimals, so At(140) gives "[140.000000, 0.000000]", which is still a
// valid JSON list.
std::string At(float x, float y = 0) {
    return "[" + std::to_string(x) + ", " + std::to_string(y) + "]";
}

// A hand-moved ball at x = 100 and the manager; `objects` are added.
std::string CullScene(const std::string& objects) {
    // The text before `objects` already ends in a comma, so at least one item has to follow. The
    // ball has no body, so its distance to things changes only when a test moves it or them.
    return SceneJson(R"(
  {"name": "Ball", "position": [100, 0]},
  {"name": "Manager", "components": [{"type": "ObjectManager", "Ball": "Ball"}]},
)" + objects,
                     false);
}

// Hazards carry a box and coins a circle, so both collider shapes go through the culling. Both are
// sensors, which report contact without blocking.
const char* kHazardParts =
    R"([{"type": "SpriteRenderer"}, {"type": "BoxCollider", "sensor": true}])";
const char* kCoinParts =
    R"([{"type": "SpriteRenderer"}, {"type": "CircleCollider", "radius": 0.3, "sensor": true}])";

// `parts` is a whole JSON list with its brackets, unlike the bare items that CullScene takes.
std::string Tagged(const std::string& name, const std::string& tag, float x, float y,
                   const char* parts) {
    return R"({"name": ")" + name + R"(", "tag": ")" + tag + R"(", "position": )" + At(x, y) +
           R"(, "components": )" + parts + "}";
}

std::string Hazard(const std::string& name, float x) {
    return Tagged(name, "Danger", x, 0, kHazardParts);
}

// The tag is a parameter so that a piggy coin can be built from exactly the same parts as a plain
// one and differ in the tag alone.
std::string CoinAt(const std::string& name, const std::string& tag, float x) {
    return Tagged(name, tag, x, 0, kCoinParts);
}

// Reads the sprite's own switch and says nothing of the collider, which tests check separately.
// Objects drawn by a MeshRenderer have to be asked directly.
bool Drawn(LevelObjectsScene& s, const std::string& name) {
    return s.Get<SpriteRenderer>(name).enabled;
}
}  // namespace

// With the ball at x 100, the objects at 140 and 60 are exactly 40 away and stay, while 141 and 59
// are 41 away and go. HighAbove is 30 away in x and 500 in y, and stays because y does not count.
// Piggy and LavaLake are 900 away and stay because of their tags.
TEST(ObjectManager, HazardsAndCoinsAreCulledStrictlyBeyondFortyInX) {
    struct Case {
        const char* name;
        const char* tag;
        float x, y;
        const char* parts;
        bool near;
    } cases[] = {
        {"Right40", "Danger", 140, 0, kHazardParts, true},
        {"Right41", "Danger", 141, 0, kHazardParts, false},
        {"Left40", "Danger", 60, 0, kHazardParts, true},
        {"Left41", "Danger", 59, 0, kHazardParts, false},
        {"HighAbove", "Danger", 130, 500, kHazardParts, true},
        {"FarBelow", "Danger", 141, -500, kHazardParts, false},
        {"CoinRight40", "Coin", 140, 0, kCoinParts, true},
        {"CoinRight41", "Coin", 141, 0, kCoinParts, false},
        {"CoinLeft41", "Coin", 59, 0, kCoinParts, false},
        {"Piggy", "PiggyCoin", 1000, 0, kCoinParts, true},
        {"LavaLake", "Lava", 1000, 0, kHazardParts, true},
    };
    std::string objects;
    for (const Case& c : cases)
        objects += (objects.empty() ? "" : ",\n") + Tagged(c.name, c.tag, c.x, c.y, c.parts);
    LevelObjectsScene s(CullScene(objects));
    s.Frames(2);  // the second step builds or drops the colliders
    for (const Case& c : cases) {
        // Asks for the base type, since the cases mix boxes and circles.
        Collider& collider = *s.Object(c.name).Get<Collider>();
        EXPECT_EQ(Drawn(s, c.name), c.near) << c.name;
        EXPECT_EQ(collider.Enabled(), c.near) << c.name;
        // Enabled is the switch the manager sets, and Built tells whether the physics holds the
        // shape. The second follows the first a step later, so both are checked.
        EXPECT_EQ(collider.Built(), c.near) << c.name << ": a culled collider touches nothing";
    }
}

TEST(ObjectManager, OnlyTheObjectsOwnXCountsForALongHazard) {
    // A lava lake 120 wide, centred 60 ahead: its box reaches under the ball, yet it is culled.
    LevelObjectsScene s(
        CullScene(R"({"name": "Lake", "tag": "Danger", "position": [160, 0], "components": [
        {"type": "SpriteRenderer", "size": [120, 1]}, {"type": "BoxCollider", "size": [120, 1], "sensor": true}]})"));
    // The lake's centre is 60 away, over the limit of 40. Two frames are needed because the
    // collider is dropped in the step after it is switched off.
    s.Frames(2);
    EXPECT_FALSE(s.Get<BoxCollider>("Lake").Built());
}

TEST(ObjectManager, LevelWithTheBallKeepsLastFramesState) {
    LevelObjectsScene s(CullScene(Hazard("Even", 100) + "," + Hazard("Other", 100)));
    // Switched off by hand as a probe: if a distance of 0 counted as near, the manager would
    // switch both parts on again. Other is left on and shows that 0 does not count as far either.
    s.Get<SpriteRenderer>("Even").enabled = false;
    s.Get<BoxCollider>("Even").SetEnabled(false);
    s.Frames(3);
    EXPECT_FALSE(Drawn(s, "Even")) << "neither near nor far: nothing is switched";
    EXPECT_FALSE(s.Get<BoxCollider>("Even").Enabled());
    EXPECT_TRUE(Drawn(s, "Other"));
    // Once the ball moves on, the rule applies again.
    s.Object("Ball").SetPosition({100.5f, 0, 0});
    // The ball is now 0.5 past the object, which counts as near, so both parts come back on.
    s.Frames(1);
    EXPECT_TRUE(Drawn(s, "Even"));
    EXPECT_TRUE(s.Get<BoxCollider>("Even").Enabled());
}

TEST(ObjectManager, CulledAndBackAgainAsTheBallMoves) {
    LevelObjectsScene s(CullScene(Hazard("Spike", 200)));
    s.Frames(1);
    EXPECT_FALSE(Drawn(s, "Spike"));
    // 200 - 160 = 40, exactly on the limit, so the spike is near again. One frame is enough here
    // because the sprite's switch is read, not the built collider.
    s.Object("Ball").SetPosition({160, 0, 0});
    s.Frames(1);
    EXPECT_TRUE(Drawn(s, "Spike"));
    s.Object("Ball").SetPosition({241, 0, 0});
    s.Frames(1);
    EXPECT_FALSE(Drawn(s, "Spike")) << "left behind by 41";
}

// A frame looks only at what can have changed; these are the ways an object's distance changes
// without the tag search finding anything new.
TEST(ObjectManager, WhatMovesIsCulledWhereItIsNow) {
    // The blade's 30 is relative to its arm at x 120, so it starts at x 150, 50 from the ball. Its
    // own position is not changed in this test; it moves only through its parent.
    LevelObjectsScene s(CullScene(Hazard("Patrol", 130) + "," + R"(
  {"name": "Arm", "position": [120, 0], "children": [)" +
                                  Hazard("Blade", 30) + "]}," + Hazard("Behind", 70) + "," +
                                  Hazard("Ahead", 139)));
    s.Frames(1);
    ASSERT_TRUE(Drawn(s, "Patrol"));
    ASSERT_FALSE(Drawn(s, "Blade")) << "at x 150";
    s.Object("Patrol").SetPosition({145, 0, 0});  // moved by code, the ball standing still
    s.Object("Arm").SetRotation({0, 0, 180});     // the blade swings round to x 90 with its arm
    // The ball has not moved since the last frame, so both changes must be noticed from the
    // objects' side. Turned by 180 degrees, the blade is at 120 - 30 = 90, 10 from the ball.
    s.Frames(1);
    EXPECT_FALSE(Drawn(s, "Patrol")) << "moved 45 ahead of the ball";
    EXPECT_TRUE(Drawn(s, "Blade"));
    s.Object("Patrol").SetPosition({120, 0, 0});
    s.Frames(1);
    EXPECT_TRUE(Drawn(s, "Patrol")) << "and back";
    s.Object("Arm").SetRotation({0, 0, 0});
    // Arm and ball move before the same frame, so the blade has to be judged by both new places:
    // 165 - 150 = 15, near. Using the old x of 90 would give 75 and cull it.
    s.Object("Ball").SetPosition({165, 0, 0});
    s.Frames(1);
    EXPECT_FALSE(Drawn(s, "Behind")) << "95 behind";
    EXPECT_FALSE(Drawn(s, "Patrol")) << "45 behind";
    EXPECT_TRUE(Drawn(s, "Blade")) << "swung back to x 150 as the ball moved";
    // Carried far ahead at once (a portal) and straight back: what it passed is switched again.
    s.Object("Ball").SetPosition({1000, 0, 0});
    s.Frames(1);
    EXPECT_FALSE(Drawn(s, "Ahead"));
    // Back at x 100, Ahead is 39 away and Behind 30. Both were out of range at x 1000, so both
    // must be switched on in this single frame although the ball jumped 900.
    s.Object("Ball").SetPosition({100, 0, 0});
    s.Frames(1);
    EXPECT_TRUE(Drawn(s, "Ahead"));
    EXPECT_TRUE(Drawn(s, "Behind"));
}

TEST(ObjectManager, AFarGroundIsHiddenAndItsSpinStopsForGood) {
    // Grounds have a limit of 200: Wheel is 250 away, Slab 201 and NearWheel 50. Slab has no
    // RigidBody, so the spin must be stopped only where there is a body.
    LevelObjectsScene s(CullScene(R"(
  {"name": "Wheel", "tag": "Ground", "position": [350, 0], "components": [{"type": "MeshRenderer"},
    {"type": "RigidBody", "gravityScale": 0}, {"type": "CircleCollider", "radius": 2}]},
  {"name": "NearWheel", "tag": "Ground", "position": [150, 0], "components": [{"type": "MeshRenderer"},
    {"type": "RigidBody", "gravityScale": 0}, {"type": "CircleCollider", "radius": 2}]},
  {"name": "Slab", "tag": "Ground", "position": [301, 0], "components": [{"type": "MeshRenderer"},
    {"type": "BoxCollider"}]})"));
    // Both wheels get the same spin before the first frame, so any difference afterwards comes
    // from their distance.
    s.Get<RigidBody>("Wheel").SetAngularVelocity(90);
    s.Get<RigidBody>("NearWheel").SetAngularVelocity(90);
    s.Frames(1);
    EXPECT_FALSE(s.Get<MeshRenderer>("Wheel").enabled) << "250 away";
    EXPECT_FLOAT_EQ(s.Get<RigidBody>("Wheel").AngularVelocity(), 0.0f);
    EXPECT_FALSE(s.Get<MeshRenderer>("Slab").enabled) << "a ground without a body is still hidden";
    EXPECT_TRUE(s.Get<MeshRenderer>("NearWheel").enabled);
    EXPECT_NEAR(s.Get<RigidBody>("NearWheel").AngularVelocity(), 90.0f, 1.0f)
        << "a near ground is not touched";
    // Unlike a hazard or a coin, a far ground loses its picture and its spin but not its collider,
    // so things can still rest on it.
    EXPECT_TRUE(s.Get<CircleCollider>("Wheel").Enabled()) << "a far ground keeps colliding";

    s.Object("Ball").SetPosition({150, 0, 0});  // now 200 away: near again
    // Half a second, so that a spin returned some frames after the wheel is drawn again would show
    // too.
    s.Frames(30);
    EXPECT_TRUE(s.Get<MeshRenderer>("Wheel").enabled);
    EXPECT_FLOAT_EQ(s.Get<RigidBody>("Wheel").AngularVelocity(), 0.0f)
        << "drawn again, spin not given back";
}

TEST(ObjectManager, LavaEmbersStopBeyondAHundredAndRunOut) {
    LevelObjectsScene s(CullScene(R"(
  {"name": "Lava100", "tag": "LavaParticleSystem", "position": [200, 0], "components": [
    {"type": "ParticleEffect", "rate": 30, "lifetime": 0.5}]},
  {"name": "Lava101", "tag": "LavaParticleSystem", "position": [-1, 0], "components": [
    {"type": "ParticleEffect", "rate": 30, "lifetime": 0.5}]})"));
    s.Object("Ball").SetPosition({99, 0, 0});  // both within 100 at first
    // Lava101 is exactly 100 from a ball at x 99 and plays. At 30 embers a second for half a
    // second, about 15 are alive when it is stopped.
    s.Frames(30);
    auto& far = s.Get<ParticleEffect>("Lava101");
    ASSERT_TRUE(far.IsEmitting());
    ASSERT_FALSE(far.Particles().empty());
    s.Object("Ball").SetPosition({100, 0, 0});
    // A single frame, much shorter than an ember's 0.5 s, so live embers must remain unless
    // stopping had wiped them.
    s.Frames(1);
    EXPECT_TRUE(s.Get<ParticleEffect>("Lava100").IsEmitting()) << "exactly 100 away plays";
    EXPECT_FALSE(far.IsEmitting()) << "101 away stops emitting";
    EXPECT_FALSE(far.Particles().empty()) << "its live embers are not cut off";
    // 40 frames are about 0.67 s, longer than the 0.5 s lifetime, so even the youngest ember has
    // ended.
    s.Frames(40);
    EXPECT_TRUE(far.Particles().empty()) << "they run out";
    s.Object("Ball").SetPosition({99, 0, 0});
    s.Frames(5);
    EXPECT_TRUE(far.IsEmitting()) << "back within 100 it plays again";
}

TEST(ObjectManager, ListsHoldWhatEachFramesSearchFound) {
    // Dangers and Coins are filled with the ball on purpose, an object with neither tag. It must
    // be gone after one frame, which shows that the search replaces the lists and does not add to
    // them.
    LevelObjectsScene s(SceneJson(R"(
  {"name": "Ball", "position": [0, 0]},
  {"name": "Manager", "components": [{"type": "ObjectManager", "Ball": "Ball", "Dangers": ["Ball"], "Coins": ["Ball"]}]},
)" + Hazard("Spike", 5) + "," + CoinAt("CoinA", "Coin", 3) +
                                      "," + CoinAt("CoinB", "Coin", 4) + "," +
                                      CoinAt("Piggy", "PiggyCoin", 100),
                                  false));
    auto& manager = s.Get<ObjectManager>("Manager");
    s.Frames(1);
    ASSERT_EQ(manager.Dangers.size(), 1u) << "the scene's own list is replaced";
    // Compares addresses, so it must be this very object and not another with the same name or
    // tag.
    EXPECT_EQ(&*manager.Dangers[0], &s.Object("Spike"));
    EXPECT_EQ(manager.Coins.size(), 2u);
    EXPECT_TRUE(manager.Grounds.empty());
    EXPECT_TRUE(manager.LavaParticleSystems.empty());
    // Collected in the coming frame: found by that frame's search, gone from the next one's.
    s.scene().Destroy(s.Object("CoinA"));
    s.Frames(1);
    // Only the size is read, because one of the two entries stands for the coin that was just
    // destroyed.
    EXPECT_EQ(manager.Coins.size(), 2u);
    s.Frames(1);
    ASSERT_EQ(manager.Coins.size(), 1u) << "a collected coin is gone from the next frame's search";
    EXPECT_EQ(&*manager.Coins[0], &s.Object("CoinB"));
    EXPECT_TRUE(Drawn(s, "Piggy")) << "piggy coins are never culled";
}

// A coin taken leaves the search without the others being switched again: those left are still
// culled as the ball moves, and a coin shown again is culled where it is.
TEST(ObjectManager, CoinsLeftAfterOneIsTakenAreStillCulled) {
    LevelObjectsScene s(CullScene(CoinAt("A", "Coin", 110) + "," + CoinAt("B", "Coin", 120) + "," +
                                  CoinAt("C", "Coin", 130)));
    s.Frames(1);
    s.scene().Destroy(s.Object("B"));
    // Two frames, since a destroyed coin is still found in the first and has left the list in the
    // second.
    s.Frames(2);
    s.Object("Ball").SetPosition({165, 0, 0});
    s.Frames(1);
    EXPECT_FALSE(Drawn(s, "A")) << "55 behind";
    EXPECT_TRUE(Drawn(s, "C")) << "35 behind";
    EXPECT_FALSE(s.Get<CircleCollider>("A").Enabled());
    s.Object("C").Show(false);
    // This frame runs with the ball still at x 165, so C leaves the search while it is near and
    // drawn. The ball's move to x 300 then happens without it.
    s.Frames(1);
    s.Object("Ball").SetPosition({300, 0, 0});
    s.Frames(1);
    s.Object("C").Show(true);
    // The ball stands still in this frame, so C must be judged because it has come back, not
    // because the distance to the ball changed.
    s.Frames(1);
    EXPECT_FALSE(Drawn(s, "C")) << "back in the search, 170 behind";
    // A is now 21 behind and C 1 ahead, so both must be switched on again, whatever they went
    // through before.
    s.Object("Ball").SetPosition({131, 0, 0});
    s.Frames(1);
    EXPECT_TRUE(Drawn(s, "A"));
    EXPECT_TRUE(Drawn(s, "C"));
}

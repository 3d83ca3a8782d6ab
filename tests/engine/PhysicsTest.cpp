// The Box2D adaptor: contacts reach both objects after the step, trigger and enabled flags take
// effect on the next step, hidden bodies leave the simulation, kinematic platforms carry riders.

#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "tests/support/TestEngine.h"

namespace {
// Logs the names of the objects this one met, sensor entries and solid contacts apart, in the
// order they were reported. The tests load a small scene, run frames, then read these lists
// together with the objects' positions. Nothing here clears the lists, so comparing a whole list
// also proves that no meeting was reported twice, while back() picks out the newest entry.
struct Contacts : public Component {
    std::vector<std::string> triggers, collisions;
    void OnSensorEnter(SceneObject& o) override { triggers.push_back(o.Name()); }
    void OnContact(SceneObject& o) override { collisions.push_back(o.Name()); }
};

// Contacts has to be registered before a scene is loaded, since the scene texts name it by its
// type string.
std::unique_ptr<Engine> ContactEngine() {
    auto e = MakeTestEngine();
    e->Registry().Register<Contacts>("Contacts");
    return e;
}

// The floor's top lies at -0.5 + 1/2 = 0, so a ball of radius 0.5 comes to rest at y = 0.5, the
// height the tests look for. Coins and floor have no RigidBody and stay put while the ball falls
// through both coins.
const char* kDrop = R"({"objects": [
  {"name": "Ball", "position": [0, 2],
   "components": [{"type": "RigidBody"}, {"type": "CircleCollider", "radius": 0.5}, {"type": "Contacts"}]},
  {"name": "CoinA", "position": [0, 1.2],
   "components": [{"type": "CircleCollider", "radius": 0.3, "sensor": true}, {"type": "Contacts"}]},
  {"name": "CoinB", "position": [0.1, 1.2],
   "components": [{"type": "CircleCollider", "radius": 0.3, "sensor": true}, {"type": "Contacts"}]},
  {"name": "Floor", "position": [0, -0.5],
   "components": [{"type": "BoxCollider", "size": [20, 1]}, {"type": "Contacts"}]}
]})";
}  // namespace

TEST(Physics, TriggerAndCollisionContactsReachBothObjects) {
    auto engine = ContactEngine();
    Scene& s = LoadText(*engine, kDrop);
    RunFrames(*engine, 90);
    auto& ball = ComponentOn<Contacts>(s, "Ball");
    EXPECT_EQ(ball.triggers, (std::vector<std::string>{"CoinA", "CoinB"}))
        << "two triggers entered in the same step both arrive";
    EXPECT_EQ(ball.collisions, (std::vector<std::string>{"Floor"}));
    // The coins overlap, their centres 0.1 apart, yet CoinA lists just the ball: two sensors
    // without a RigidBody do not report each other.
    EXPECT_EQ(ComponentOn<Contacts>(s, "CoinA").triggers, (std::vector<std::string>{"Ball"}));
    EXPECT_EQ(ComponentOn<Contacts>(s, "Floor").collisions, (std::vector<std::string>{"Ball"}));
    EXPECT_NEAR(ObjectNamed(s, "Ball").Position().y, 0.5f, 0.05f) << "the ball rests on the floor";
}

TEST(Physics, TriggerFlagSwitchesOnTheNextStep) {
    auto engine = ContactEngine();
    Scene& s = LoadText(*engine, kDrop);
    RunFrames(*engine, 90);
    auto& floor = ComponentOn<BoxCollider>(s, "Floor");
    // The ball already lies on the floor, so no new overlap begins here; the switch itself has to
    // bring about the sensor entry.
    floor.SetSensor(true);
    RunFrames(*engine, 1);
    EXPECT_EQ(ComponentOn<Contacts>(s, "Ball").triggers.back(), "Floor")
        << "a solid turned trigger under the ball is entered again as a trigger";
    RunFrames(*engine, 30);
    EXPECT_LT(ObjectNamed(s, "Ball").Position().y, 0.0f) << "the ball falls through a trigger";
}

TEST(Physics, DisabledColliderNoLongerCollides) {
    auto engine = ContactEngine();
    Scene& s = LoadText(*engine, kDrop);
    ComponentOn<BoxCollider>(s, "Floor").SetEnabled(false);
    RunFrames(*engine, 90);
    EXPECT_TRUE(ComponentOn<Contacts>(s, "Ball").collisions.empty());
    // The slab reaches from y = -1 to 0, so a centre below -1 has passed right through it.
    EXPECT_LT(ObjectNamed(s, "Ball").Position().y, -1.0f);
}

TEST(Physics, AStaticColliderSwitchedOffAndOnAgainKeepsWhereItWasPut) {
    auto engine = ContactEngine();
    Scene& s = LoadText(*engine, kDrop);
    RunFrames(*engine, 90);
    SceneObject& ball = ObjectNamed(s, "Ball");
    auto& floor = ComponentOn<BoxCollider>(s, "Floor");
    floor.SetEnabled(false);
    RunFrames(*engine, 30);
    EXPECT_LT(ball.Position().y, 0.0f) << "the resting ball is woken and falls through";

    // Position and velocity are reset together so that the second drop starts from rest, like the
    // first.
    ball.SetPosition({0, 2, 0});
    ball.Get<RigidBody>()->SetVelocity({0, 0});
    floor.SetEnabled(true);
    RunFrames(*engine, 90);
    EXPECT_NEAR(ball.Position().y, 0.5f, 0.05f) << "switched on, it holds the ball again";

    floor.SetEnabled(false);
    // The new top is -3.5 + 0.5 = -3, so the ball should settle at -3 + 0.5 = -2.5. Had the
    // collider come back at its old place, the ball would still rest at 0.5.
    ObjectNamed(s, "Floor").SetPosition({0, -3.5f, 0});
    floor.SetEnabled(true);
    RunFrames(*engine, 120);
    EXPECT_NEAR(ball.Position().y, -2.5f, 0.05f)
        << "moved while off, it comes back where it was put";
}

TEST(Physics, HiddenBodyLeavesTheSimulationAndComesBack) {
    auto engine = ContactEngine();
    Scene& s = LoadText(*engine, kDrop);
    SceneObject& ball = ObjectNamed(s, "Ball");
    ball.Show(false);
    RunFrames(*engine, 60);
    EXPECT_FLOAT_EQ(ball.Position().y, 2.0f) << "a hidden ball does not fall";
    ball.Show(true);
    RunFrames(*engine, 90);
    EXPECT_NEAR(ball.Position().y, 0.5f, 0.05f);
}

TEST(Physics, MovingAnObjectMovesItsBody) {
    auto engine = ContactEngine();
    Scene& s = LoadText(*engine, kDrop);
    RunFrames(*engine, 90);
    SceneObject& ball = ObjectNamed(s, "Ball");
    // The floor spans x from -10 to 10, so the ball is set down at its resting height on the same
    // floor and a frame of gravity leaves it there.
    ball.SetPosition({5, 0.5f, 0});
    RunFrames(*engine, 1);
    EXPECT_NEAR(ball.Position().x, 5.0f, 0.01f);
    EXPECT_NEAR(ball.Position().y, 0.5f, 0.05f);
}

TEST(Physics, ForcesAndImpulsesFollowTheMass) {
    auto engine = ContactEngine();
    Scene& s = LoadText(*engine, R"({"gravity": [0, 0], "objects": [
      {"name": "Ball", "components": [{"type": "RigidBody", "mass": 2}, {"type": "CircleCollider"}]}]})");
    auto& rb = ComponentOn<RigidBody>(s, "Ball");
    EXPECT_FLOAT_EQ(rb.Mass(), 2.0f);
    rb.AddImpulse({0, 9});
    EXPECT_FLOAT_EQ(rb.Velocity().y, 4.5f) << "an impulse changes the velocity at once by J/m";
    // The force is added anew for each frame: 4 / 2 = 2 per second squared, over 60 frames of 1/60
    // s, gives 2. A force that outlived its step would pile up and overshoot this.
    for (int i = 0; i < 60; ++i) {
        rb.AddForce({4, 0});
        engine->RunFrame(1.0 / 60.0);
    }
    EXPECT_NEAR(rb.Velocity().x, 2.0f, 1e-3f) << "a force for one second adds F/m";
}

TEST(Physics, KinematicPlatformCarriesWhatRidesOnIt) {
    auto engine = ContactEngine();
    // The box's underside, 1.0 - 0.5, meets the platform's top at 0.5, so it starts out resting.
    // The platform has no RigidBody, and friction on both is what lets it drag the box along.
    Scene& s = LoadText(*engine, R"({"objects": [
      {"name": "Box", "position": [0, 1.0],
       "components": [{"type": "RigidBody"}, {"type": "BoxCollider", "size": [1, 1], "friction": 1}]},
      {"name": "Platform", "position": [0, 0],
       "components": [{"type": "BoxCollider", "size": [4, 1], "friction": 1}]}]})");
    RunFrames(*engine, 30);
    SceneObject& platform = ObjectNamed(s, "Platform");
    SceneObject& box = ObjectNamed(s, "Box");
    float startX = box.Position().x;
    for (int i = 0; i < 60; ++i) {
        // 60 moves of 0.02 make 1.2. The box may lag a little while it picks up speed, hence its
        // wider tolerance.
        platform.SetPosition({platform.Position().x + 0.02f, 0, 0});
        engine->RunFrame(1.0 / 60.0);
    }
    EXPECT_NEAR(platform.Position().x, 1.2f, 1e-4f);
    EXPECT_NEAR(box.Position().x - startX, 1.2f, 0.1f) << "a moved collider carries its rider";
}

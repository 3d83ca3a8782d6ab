// Movers: the shuttle's legs, the ghost's patrol and its facing, spinning objects, the black
// hole's pull; and that each of them is something a ball meets in a level: a platform carries
// it, a ghost, a spinner or a hole kills it.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/RigidBody.h"
#include "level_objects/GhostMovement.h"
#include "level_objects/GroundMovement.h"
#include "level_run/PlayerDeath.h"
#include "tests/level_objects/LevelObjectsScene.h"

namespace {
std::string Platform(const std::string& position, const std::string& pointB, float legSeconds) {
    return R"({"name": "Platform", "tag": "Ground", "position": )" + position +
           R"(, "components": [{"type": "BoxCollider", "size": [4, 0.5], "friction": 1},
             {"type": "GroundMovement", "pointB": )" +
           pointB + R"(, "speed": )" + std::to_string(legSeconds) + "}]}";
}
}  // namespace

TEST(GroundMovement, LegLandsExactlyOnItsEndAndTheNextLegWaitsForIt) {
    // 0.29 s legs: each frame adds 1/60 / 0.29 to the progress, which passes 1 (1.034) on
    // frame 18 rather than meeting it.
    LevelObjectsScene s(SceneJson(Platform("[1, 2, 2]", "[4, 2]", 0.29f)));
    SceneObject& p = s.Object("Platform");
    EXPECT_EQ(p.Position(), (Vec3{1, 2, 0}))
        << "the first step runs at start and puts it at depth 0";
    s.Frames(17);
    EXPECT_LT(p.Position().x, 4.0f);
    s.Frames(1);
    EXPECT_EQ(p.Position(), (Vec3{4, 2, 0})) << "exactly on the end point, not beyond it";
    s.Frames(1);
    EXPECT_LT(p.Position().x, 4.0f) << "the return leg starts once the outward one has finished";
    EXPECT_GT(p.Position().x, 3.8f) << "with its own first step, from the end point";
    s.Frames(17);
    EXPECT_EQ(p.Position(), (Vec3{1, 2, 0})) << "and lands exactly back on the start";
    s.Frames(2);
    EXPECT_GT(p.Position().x, 1.0f) << "then goes out again, for ever";
}

TEST(GroundMovement, APointBAtTheStartKeepsItThere) {
    LevelObjectsScene s(SceneJson(Platform("[3, 1]", "[3, 1]", 0.25f)));
    for (int i = 0; i < 6; ++i) {
        s.Frames(10);
        EXPECT_EQ(s.Object("Platform").Position(), (Vec3{3, 1, 0}))
            << "after " << (i + 1) * 10 << " frames";
    }
}

TEST(GroundMovement, StandsStillWhileThePauseLasts) {
    LevelObjectsScene s(SceneJson(Platform("[0, 0]", "[6, 0]", 3)));
    s.Frames(30);
    Vec3 at = s.Object("Platform").Position();
    s.engine().Time().SetSpeed(0);
    s.Frames(60);
    EXPECT_EQ(s.Object("Platform").Position(), at);
    s.engine().Time().SetSpeed(1);
    s.Frames(30);
    EXPECT_NEAR(s.Object("Platform").Position().x, 2.0f, 1e-3f) << "goes on where it stopped";
}

namespace {
// A ball of the levels' tuning without its controller, resting on the platform: nothing but the
// platform moves it.
std::string RiderScene(const char* pointB) {
    return SceneJson(Platform("[0, 0]", pointB, 2) + R"(,
      {"name": "Ball", "position": [0, 0.65], "components": [
        {"type": "RigidBody", "mass": 1.5, "gravityScale": 1.5, "linearDamping": 1.2, "angularDamping": 0.2},
        {"type": "CircleCollider", "radius": 0.4, "friction": 0.6}]})");
}
}  // namespace

TEST(GroundMovement, ALiftCarriesTheBallUpAndDown) {
    LevelObjectsScene s(RiderScene("[0, 3]"));
    SceneObject& ball = s.Object("Ball");
    SceneObject& lift = s.Object("Platform");
    for (float y : {3.0f, 0.0f}) {
        s.Frames(120);  // a leg; the sum of 120 frame deltas may land a frame late
        EXPECT_NEAR(lift.Position().y, y, 0.03f) << "within one frame's travel";
        EXPECT_NEAR(ball.Position().y - lift.Position().y, 0.65f, 0.05f)
            << "riding on top, lift at " << y;
        EXPECT_NEAR(ball.Position().x, 0.0f, 0.05f) << "lift at " << y;
    }
}

// Disabled: the ball's linearDamping (its stand-in for rolling resistance) acts on its velocity
// over the world, not over what it stands on, and a rolling ball takes only a third of a sudden
// platform speed. A resting ball settles at about 8% of the platform's speed and falls off.
// Enable once the damping is taken relative to the body the ball stands on.
TEST(GroundMovement, ASidewaysPlatformCarriesARestingBall) {
    for (const char* pointB : {"[3, 0]", "[-3, 0]"}) {
        LevelObjectsScene s(RiderScene(pointB));
        s.Frames(120);
        Vec3 platform = s.Object("Platform").Position();
        Vec3 ball = s.Object("Ball").Position();
        EXPECT_NEAR(ball.y - platform.y, 0.65f, 0.05f) << pointB << ": still riding on top";
        EXPECT_NEAR(ball.x - platform.x, 0.0f, 1.0f) << pointB << ": not left behind";
    }
}

TEST(GroundMovement, ALegOfNoDurationIsALoadErrorNamingTheObject) {
    for (const char* speed : {"0", "-1"}) {
        auto engine = MakeGameEngine();
        std::string doc =
            SceneJson(R"({"name": "Lift", "components": [{"type": "GroundMovement", "speed": )" +
                      std::string(speed) + "}]}");
        EXPECT_FALSE(engine->LoadSceneFromText(doc, "level", 1)) << "speed " << speed;
        ASSERT_FALSE(engine->Errors().empty());
        EXPECT_NE(engine->Errors().back().find("object 'Lift': GroundMovement.speed"),
                  std::string::npos)
            << engine->Errors().back();
    }
}

TEST(GroundMovement, ALegOfNoDurationSetByCodeJumpsToItsEnd) {
    LevelObjectsScene s(SceneJson(Platform("[0, 0]", "[6, 0]", 0.5f)));
    s.Get<GroundMovement>("Platform").speed = 0;  // read at the next leg
    s.Frames(31);
    std::vector<float> xs;
    for (int i = 0; i < 6; ++i) {
        s.Frames(1);
        xs.push_back(s.Object("Platform").Position().x);
    }
    for (float x : xs) EXPECT_TRUE(x == 0 || x == 6) << "at one end or the other, never NaN: " << x;
}

namespace {
std::string Ghost(const std::string& pos1, const std::string& pos2, float speed, float length) {
    return SceneJson(R"({"name": "Ghost", "tag": "Danger", "components": [
        {"type": "GhostMovement", "Pos1": )" +
                     pos1 + R"(, "Pos2": )" + pos2 + R"(, "speed": )" + std::to_string(speed) +
                     R"(, "Length": )" + std::to_string(length) + "}]}");
}
}  // namespace

TEST(GhostMovement, PatrolFollowsTheGameClock) {
    struct Case {
        float speed, length;
        std::vector<std::pair<int, float>> xAtFrame;  // frames of 1/60 s since the clock's 0
    } cases[] = {
        {1, 1, {{30, 2.5f}, {60, 5}, {90, 2.5f}, {120, 0}}},
        // Length 2: a second to Pos2, two seconds there, a second back, no wait at Pos1.
        {1, 2, {{30, 2.5f}, {90, 5}, {150, 5}, {210, 2.5f}, {240, 0}, {270, 2.5f}}},
        // Length 0.5 turns back half way.
        {1, 0.5f, {{15, 1.25f}, {30, 2.5f}, {45, 1.25f}, {60, 0}}},
        {2, 1, {{15, 2.5f}, {30, 5}, {45, 2.5f}}},
    };
    for (const Case& c : cases) {
        LevelObjectsScene s(Ghost("[0, 0, 0]", "[5, 0, 0]", c.speed, c.length));
        int done = 0;
        for (auto [frame, x] : c.xAtFrame) {
            s.Frames(frame - done);
            done = frame;
            EXPECT_NEAR(s.Object("Ghost").Position().x, x, 1e-3f)
                << "speed " << c.speed << ", Length " << c.length << ", clock " << frame / 60.0;
        }
    }
}

TEST(GhostMovement, WithPos1OnTheLeftItKeepsTheFacingOfItsStart) {
    LevelObjectsScene s(Ghost("[0, 0, 0]", "[5, 0, 0]", 1, 1));
    SceneObject& ghost = s.Object("Ghost");
    EXPECT_TRUE(ghost.Mirrored()) << "the start hook turns it half way round";
    for (int i = 0; i < 150; ++i) {
        s.Frames(1);
        ASSERT_TRUE(ghost.Mirrored()) << "frame " << i + 1 << ", x " << ghost.Position().x;
    }
}

TEST(GhostMovement, WithPos1OnTheRightItFlipsInEveryStepNearTheEnds) {
    LevelObjectsScene s(Ghost("[5, 0, 0]", "[0, 0, 0]", 1, 1));
    SceneObject& ghost = s.Object("Ghost");
    int flipsNearEnds = 0, holdsBetween = 0;
    bool before = ghost.Mirrored();
    for (int i = 0; i < 120; ++i) {
        s.Frames(1);
        float x = ghost.Position().x;
        bool flipped = ghost.Mirrored() != before;
        before = ghost.Mirrored();
        if (std::fabs(x - 4.6f) < 1e-3f || std::fabs(x - 0.4f) < 1e-3f) continue;  // on an edge
        if (x > 4.6f || x < 0.4f) {
            EXPECT_TRUE(flipped) << "within 0.4 of an end, x " << x;
            ++flipsNearEnds;
        } else {
            EXPECT_FALSE(flipped) << "between the ends, x " << x;
            ++holdsBetween;
        }
    }
    EXPECT_GT(flipsNearEnds, 10);
    EXPECT_GT(holdsBetween, 60);
}

TEST(GhostMovement, TurnZonesAreMeasuredInDouble) {
    // speed 0 keeps the ghost on Pos1, so one x is tested in every step.
    struct Case {
        const char* pos1;
        bool flips;
        const char* why;
    } cases[] = {
        {"[0.8, 0, 0]", true, "0.8 from Pos2: only the Pos1 test passes"},
        {"[0.3, 0, 0]", false, "ends closer than 0.4: both pass and cancel"},
        // 0.4f is a little above the double 0.4, so it is not within 0.4 of Pos2 = 0. In float
        // arithmetic it would be, and the turns would cancel.
        {"[0.4, 0, 0]", true, "0.4f is just outside Pos2's zone in double"},
    };
    for (const Case& c : cases) {
        LevelObjectsScene s(Ghost(c.pos1, "[0, 0, 0]", 0, 1));
        SceneObject& ghost = s.Object("Ghost");
        bool before = ghost.Mirrored();
        for (int i = 0; i < 4; ++i) {
            s.Frames(1);
            EXPECT_EQ(ghost.Mirrored() != before, c.flips) << c.why << ", step " << i + 1;
            before = ghost.Mirrored();
        }
    }
}

TEST(GhostMovement, APatrolOfNoHeightSetByCodeStaysOnPos1) {
    LevelObjectsScene s(Ghost("[1, 2, 0]", "[5, 0, 0]", 1, 1));
    s.Frames(10);
    s.Get<GhostMovement>("Ghost").Length = 0;
    s.Frames(10);
    EXPECT_EQ(s.Object("Ghost").Position(), (Vec3{1, 2, 0}));
}

TEST(GhostMovement, APatrolOfNoHeightIsALoadErrorNamingTheObject) {
    for (const char* length : {"0", "-2"}) {
        auto engine = MakeGameEngine();
        std::string doc =
            SceneJson(R"({"name": "Boo", "components": [{"type": "GhostMovement", "Length": )" +
                      std::string(length) + "}]}");
        EXPECT_FALSE(engine->LoadSceneFromText(doc, "level", 1)) << "Length " << length;
        ASSERT_FALSE(engine->Errors().empty());
        EXPECT_NE(engine->Errors().back().find("object 'Boo': GhostMovement.Length"),
                  std::string::npos)
            << engine->Errors().back();
    }
}

TEST(RotateObject, SpinsAtItsRatePerSecondOfGameTime) {
    struct Case {
        float rate, speed, after60Frames;
    } cases[] = {{100, 1, 100}, {-45, 1, -45}, {100, 0.75f, 75}, {100, 0, 0}};
    for (const Case& c : cases) {
        LevelObjectsScene s(SceneJson(
            R"({"name": "Spinner", "components": [{"type": "RotateObject", "RotationSpeed": )" +
            std::to_string(c.rate) + "}]}"));
        s.engine().Time().SetSpeed(c.speed);
        s.Frames(60);
        EXPECT_NEAR(s.Object("Spinner").Rotation().z, c.after60Frames, 1e-2f)
            << "rate " << c.rate << " at clock speed " << c.speed;
    }
}

namespace {
// A weightless ball at the origin and a hole `distance` to its right.
std::string HoleScene(float distance, float holeMass, float ballMass) {
    return SceneJson(R"(
  {"name": "Ball", "components": [{"type": "RigidBody", "mass": )" +
                         std::to_string(ballMass) + R"(},
    {"type": "CircleCollider", "radius": 0.4}]},
  {"name": "Hole", "position": [)" +
                         std::to_string(distance) + R"(, 0], "components": [
    {"type": "RigidBody", "mass": )" +
                         std::to_string(holeMass) + R"(},
    {"type": "CircleCollider", "radius": 0.5, "sensor": true},
    {"type": "BlackHole", "BlackHoleRB": "Hole", "BallRB": "Ball"}]})",
                     false);
}
}  // namespace

TEST(BlackHole, PullsByTheInverseSquareOfTheDistance) {
    struct Case {
        float distance, holeMass, ballMass, force;
    } cases[] = {
        {10, 1, 1, 667.4f / 100},     {5, 1, 1, 4 * 667.4f / 100}, {10, 2, 1, 2 * 667.4f / 100},
        {10, 1, 2, 2 * 667.4f / 100}, {-10, 1, 1, -667.4f / 100},
    };
    for (const Case& c : cases) {
        LevelObjectsScene s(HoleScene(c.distance, c.holeMass, c.ballMass));
        s.Frames(1);
        // One step's force changes the velocity by F / m * step.
        Vec2 v = s.Get<RigidBody>("Ball").Velocity();
        EXPECT_NEAR(v.x, c.force / c.ballMass / 60.0f, 1e-4f) << "distance " << c.distance;
        EXPECT_FLOAT_EQ(v.y, 0.0f);
        EXPECT_EQ(s.Get<RigidBody>("Hole").Velocity(), (Vec2{0, 0})) << "only the ball is pulled";
    }
}

TEST(BlackHole, SpinsLikeARotateObject) {
    LevelObjectsScene s(HoleScene(10, 1, 1));
    s.Frames(60);
    EXPECT_NEAR(s.Object("Hole").Rotation().z, 100.0f, 1e-2f);
}

TEST(BlackHole, NoPullAtAllWhenTheCentresMeet) {
    LevelObjectsScene s(HoleScene(0, 1, 1));
    s.Frames(30);
    Vec2 v = s.Get<RigidBody>("Ball").Velocity();
    Vec3 p = s.Object("Ball").Position();
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(p.x) &&
                std::isfinite(p.y))
        << "no NaN reaches the ball's body";
    EXPECT_EQ(v, (Vec2{0, 0}));
    EXPECT_EQ(p, (Vec3{0, 0, 0}));
}

TEST(LevelHazards, TheBallMeetsThemAndDies) {
    // The ball rolls right from x = 0 on a long ground, pushed by its controller.
    const std::string ground =
        R"({"name": "Ground", "tag": "Ground", "position": [50, -0.5], "components": [{"type": "BoxCollider", "size": [120, 1]}]})";
    struct Case {
        const char* what;
        std::string hazard;
        bool dies = true;
    } cases[] = {
        {"a ghost patrolling along the ball's path",
         R"({"name": "Ghost", "tag": "Danger", "components": [{"type": "CircleCollider", "radius": 0.4, "sensor": true},
            {"type": "GhostMovement", "Pos1": [14, 0.4, 0], "Pos2": [6, 0.4, 0], "speed": 0.25}]})"},
        {"the same ghost without the hazard's tag",
         R"({"name": "Ghost", "tag": "Untagged", "components": [{"type": "CircleCollider", "radius": 0.4, "sensor": true},
            {"type": "GhostMovement", "Pos1": [14, 0.4, 0], "Pos2": [6, 0.4, 0], "speed": 0.25}]})",
         false},
        // The wall holds the ball still until the bar comes round to it.
        {"a bar spinning over a ball held by a wall",
         R"({"name": "Wall", "tag": "Ground", "position": [6.5, 1], "components": [{"type": "BoxCollider", "size": [1, 2]}]},
           {"name": "Spinner", "tag": "Danger", "position": [5.6, 2.5], "components": [
            {"type": "BoxCollider", "size": [0.3, 5], "sensor": true}, {"type": "RotateObject", "RotationSpeed": 120}]})"},
        {"a black hole above the path",
         R"({"name": "Hole", "tag": "Danger", "position": [6, 2.5], "components": [
            {"type": "RigidBody", "gravityScale": 0}, {"type": "CircleCollider", "radius": 0.5, "sensor": true},
            {"type": "BlackHole", "BlackHoleRB": "Hole", "BallRB": "Ball"}]})"},
    };
    for (const Case& c : cases) {
        LevelObjectsScene s(SceneJson(LevelBallObjects() + "," + ground + "," + c.hazard));
        s.Frames(600);
        EXPECT_EQ(s.Get<PlayerDeath>("Death").Dead, c.dies) << c.what;
    }
}

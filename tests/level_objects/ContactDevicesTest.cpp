// Contact devices: jump pads launch the ball and give its jumps back, portals move the ball by
// name, slow-motion zones set the clock's speed.

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/TrailRenderer.h"
#include "level_run/BallMovement.h"
#include "tests/level_objects/LevelObjectsScene.h"

namespace {
// The level's ball dropped onto one pad after another; a plain solid and a ground to land on.
std::string PadScene() {
    // Each box is 0.5 high and centred on y 0, so its top is at 0.25 and the ball, radius 0.4,
    // touches it at y 0.65. The spacing of 40 keeps a launched ball clear of the other objects
    // until a test puts it there.
    return SceneJson(LevelBallObjects("[0, 1.5]") + R"(,
  {"name": "PadA", "tag": "JumpPad", "position": [0, 0], "components": [{"type": "BoxCollider", "size": [2, 0.5]}]},
  {"name": "PadB", "tag": "JumpPad", "position": [40, 0], "components": [{"type": "BoxCollider", "size": [2, 0.5]}]},
  {"name": "Crate", "tag": "Untagged", "position": [80, 0], "components": [{"type": "BoxCollider", "size": [2, 0.5]}]},
  {"name": "Ground", "tag": "Ground", "position": [120, 0], "components": [{"type": "BoxCollider", "size": [2, 0.5]}]})");
}

// Drops the ball just above an object and runs frames until the pad's sound has played once more
// (or a landing was given time to happen).
void DropOnto(LevelObjectsScene& s, float x) {
    // The gap to contact is 0.15 (from 0.8 down to 0.65), which at 3 a second takes about 0.05 s,
    // or three frames. Setting the velocity also wipes what an earlier launch left, so each drop
    // begins alike.
    s.Object("Ball").SetPosition({x, 0.8f, 0});
    s.Get<RigidBody>("Ball").SetVelocity({0, -3});
    // Taken before the first frame because the count runs on over the whole scene: the loop waits
    // for a change, not for a particular number.
    int plays = s.Get<AudioSource>("PadSound").PlayCalls();
    // Stopping in the frame of the launch lets the caller read the velocity before gravity and
    // damping wear it down. On the crate or the ground the pad's sound is not due, so all 30
    // frames, half a second, run.
    for (int i = 0; i < 30 && s.Get<AudioSource>("PadSound").PlayCalls() == plays; ++i) s.Frames(1);
}
}  // namespace

TEST(JumpPad, LaunchesEachTimeGivesTheJumpsBackAndKeepsTheTrailUntilGround) {
    LevelObjectsScene s(PadScene());
    auto& ball = s.Get<BallMovement>("Ball");
    auto& trail = s.Get<TrailRenderer>("Ball");
    auto& pad = s.Get<AudioSource>("PadSound");
    EXPECT_FALSE(trail.Enabled()) << "each level begins without a trail";

    // The second pad shows that one launch does not use the device up. The trail is still on from
    // the first pad by then, so it is the first round that shows it being switched on.
    for (float padX : {0.0f, 40.0f}) {
        ball.JumpCount = 2;  // both jumps spent in the air
        DropOnto(s, padX);
        // The count adds up over both rounds, hence 1 at x 0 and 2 at x 40. ASSERT ends the test
        // here, since without a launch the checks below would mean nothing.
        ASSERT_EQ(pad.PlayCalls(), padX == 0 ? 1 : 2) << "the pad at " << padX << " was touched";
        // The launch is worth 30 / 1.5 = 20 on each axis. A 1/60 s step of the ball's linear
        // damping, 1.2, takes about 2% of that and leaves about 19.6, so the limit of 19 has room
        // for it.
        Vec2 v = s.Get<RigidBody>("Ball").Velocity();
        // (30, 30) over the ball's mass of 1.5, added to the velocity it arrived with.
        EXPECT_GT(v.x, 19.0f) << "pad at " << padX;
        EXPECT_GT(v.y, 19.0f) << "pad at " << padX;
        EXPECT_EQ(ball.JumpCount, 0) << "both jumps are available again";
        EXPECT_TRUE(trail.Enabled()) << "the trail is on from the launch, pad at " << padX;
    }

    // The crate has to come before the ground: the trail is still on from the last launch, and a
    // landing on the ground would end it.
    DropOnto(s, 80);
    EXPECT_TRUE(trail.Enabled()) << "a solid that is not ground leaves the trail on";
    DropOnto(s, 120);
    EXPECT_FALSE(trail.Enabled()) << "ground switches it off";
}

TEST(JumpPad, BothJumpsAreAllowedRightAfterALaunch) {
    LevelObjectsScene s(PadScene());
    auto& ball = s.Get<BallMovement>("Ball");
    auto& jumps = s.Get<AudioSource>("JumpSound");
    s.Frames(1);  // the controller's frame hook sets the normal jump
    // With both jumps marked as spent, the calls to Jump below can succeed only if the pad has
    // given them back.
    ball.JumpCount = 2;
    DropOnto(s, 0);
    ASSERT_EQ(s.Get<AudioSource>("PadSound").PlayCalls(), 1);
    // No frame runs between this reading and the last one, so the difference comes from the jumps
    // alone, without gravity or damping.
    float vy = s.Get<RigidBody>("Ball").Velocity().y;
    ball.Jump();
    ball.Jump();
    ball.Jump();
    EXPECT_EQ(jumps.PlayCalls(), 2) << "two jumps honoured, the third is not";
    // Each honoured jump adds 9 / 1.5 = 6 upward, so two add 12; a third would make it 18.
    EXPECT_NEAR(s.Get<RigidBody>("Ball").Velocity().y - vy, 2 * 9 / 1.5f, 1e-3f);
}

namespace {
// A portal at x = 5 sending to (20, 3); the referenced ball "Ball", a second object named
// "Ball" and a "Rock" tagged like the player, each coasting toward it when released.
std::string PortalScene() {
    // Gravity is off and no body is given a velocity here, so whatever the test does not push
    // stays at its own distance from the portal. The portal refers to the ball by the id TheBall,
    // which tells the two objects named Ball apart.
    return SceneJson(R"(
  {"name": "Portal", "position": [5, 0], "components": [
    {"type": "BoxCollider", "size": [1, 4], "sensor": true}, {"type": "AudioSource", "clip": "portal"},
    {"type": "Portal", "LocToTeleport": [20, 3], "Ball": "TheBall", "PortalAudio": "Portal"}]},
  {"name": "Ball", "id": "TheBall", "position": [-30, 0], "components": [{"type": "RigidBody"}, {"type": "CircleCollider", "radius": 0.4}]},
  {"name": "Ball", "id": "Decoy", "position": [-60, 0], "components": [{"type": "RigidBody"}, {"type": "CircleCollider", "radius": 0.4}]},
  {"name": "Rock", "id": "Rock", "tag": "Player", "position": [-90, 0], "components": [{"type": "RigidBody"}, {"type": "CircleCollider", "radius": 0.4}]})",
                     false);
}
}  // namespace

TEST(Portal, MovesTheReferencedBallWhenSomethingNamedBallEnters) {
    struct Case {
        const char* entering;
        bool teleports;
        const char* why;
    } cases[] = {
        {"TheBall", true, "the ball itself"},
        {"Decoy", true, "another object named Ball moves the referenced ball, not itself"},
        {"Rock", false, "any other name moves nothing, whatever its tag"},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh scene, with the ball back at x -30 and the sound count back at
        // 0.
        LevelObjectsScene s(PortalScene());
        // Looked up by id, because a name would not tell the ball from its double.
        SceneObject& ball = *s.scene().FindByFileId("TheBall");
        SceneObject& entering = *s.scene().FindByFileId(c.entering);
        // The portal's box spans x 4.5 to 5.5, so a circle of radius 0.4 meets it at x 4.1. That
        // is 0.6 away, 0.2 s at 3 a second, so the entry falls at about frame 12 of the 30.
        entering.SetPosition({3.5f, 0, 0});
        entering.Get<RigidBody>()->SetVelocity({3, 0.5f});
        // Read after the push, so it is (3, 0.5) when the ball itself enters and the resting
        // velocity when another object does.
        Vec2 velocity = ball.Get<RigidBody>()->Velocity();
        s.Frames(30);
        int plays = s.Get<AudioSource>("Portal").PlayCalls();
        if (c.teleports) {
            EXPECT_EQ(plays, 1) << c.why;
            // A ball that entered by itself coasts on for about 18 frames after the move, and at
            // 0.5 a second rises 0.15 above y 3; the tolerance covers that.
            EXPECT_NEAR(ball.Position().y, 3.0f, 0.3f) << c.why;
            EXPECT_GE(ball.Position().x, 20.0f) << c.why;
            EXPECT_EQ(ball.Get<RigidBody>()->Velocity(), velocity)
                << c.why << ": it leaves moving as it came in";
        } else {
            EXPECT_EQ(plays, 0) << c.why;
            EXPECT_EQ(ball.Position(), (Vec3{-30, 0, 0})) << c.why;
        }
        if (&entering != &ball) {
            EXPECT_GT(entering.Position().x, 5.0f) << c.why << ": it passed through";
        }
    }
}

namespace {
// A ball with the slow-motion rules, the zones it is sent into, and the pause screen.
std::string SlowMoScene() {
    return SceneJson(R"(
  {"name": "Ball", "position": [0, 0], "components": [{"type": "RigidBody"}, {"type": "CircleCollider", "radius": 0.4},
    {"type": "SlowMoRules"}]},
  {"name": "SlowA", "tag": "Slow-Mo-Start", "position": [10, 0], "components": [{"type": "BoxCollider", "sensor": true}]},
  {"name": "SlowB", "tag": "Slow-Mo-Start", "position": [20, 0], "components": [{"type": "BoxCollider", "sensor": true}]},
  {"name": "EndA", "tag": "Slow-Mo-End", "position": [30, 0], "components": [{"type": "BoxCollider", "sensor": true}]},
  {"name": "EndB", "tag": "Slow-Mo-End", "position": [40, 0], "components": [{"type": "BoxCollider", "sensor": true}]},
  {"name": "Other", "tag": "Danger", "position": [50, 0], "components": [{"type": "BoxCollider", "sensor": true}]},
  {"name": "PauseControl", "components": [{"type": "AudioSource", "clip": "click"},
    {"type": "PauseButton", "ResumeCanvas": "ResumeCanvas", "Pausebutton": "PauseIcon", "ClickAudio": "PauseControl"}]},
  {"name": "PauseIcon", "components": [{"type": "Button", "onPress": ["PauseControl:PauseButton.Pause"]}]},
  {"name": "ResumeCanvas", "components": [{"type": "Button", "onPress": ["PauseControl:PauseButton.Resume"]}]})",
                     false);
}

void SendTo(LevelObjectsScene& s, float x) {
    // The ball is placed, not rolled, so zones in between are skipped: going from x 20 to x 50
    // passes both end zones, and the speed is still expected to be 0.75.
    s.Object("Ball").SetPosition({x, 0, 0});
    // At speed 0.75 three frames bring 2.25 physics steps' worth of game time, enough for the
    // contact to be noticed.
    s.Frames(3);  // at 0.75 a frame may pass without a physics step
}
}  // namespace

TEST(SlowMoRules, StartSlowsToThreeQuartersAndEndRestoresFullSpeed) {
    LevelObjectsScene s(SlowMoScene());
    Clock& clock = s.engine().Time();
    struct Step {
        float zoneX;
        float scale;
        const char* why;
    } steps[] = {
        {40, 1, "an end at full speed changes nothing"},
        {10, 0.75f, "a start slows"},
        {20, 0.75f, "a second start keeps 0.75"},
        {50, 0.75f, "other triggers change nothing"},
        {30, 1, "an end restores full speed"},
        {40, 1, "a second end keeps it"},
    };
    // All steps share one scene and each begins with the speed the last one left, so their order
    // matters: a second start tests something only once the first has slowed the clock.
    for (const Step& step : steps) {
        SendTo(s, step.zoneX);
        EXPECT_FLOAT_EQ(clock.Speed(), step.scale) << step.why;
    }
}

TEST(SlowMoRules, PauseInsideSlowMotionResumesAtFullSpeed) {
    LevelObjectsScene s(SlowMoScene());
    Clock& clock = s.engine().Time();
    SendTo(s, 10);
    ASSERT_FLOAT_EQ(clock.Speed(), 0.75f);
    s.engine().QueuePressByName("PauseIcon");
    s.Frames(1);
    EXPECT_FLOAT_EQ(clock.Speed(), 0.0f);
    // Game time stands still here, yet the press must get through: frames go on handling buttons
    // at speed 0, or the level could not be resumed.
    s.engine().QueuePressByName("ResumeCanvas");
    s.Frames(1);
    EXPECT_FLOAT_EQ(clock.Speed(), 1.0f) << "resume restores 1, not the 0.75 before the pause";
}

TEST(SlowMoRules, ALevelReloadedWhileSlowedRunsAtFullSpeed) {
    LevelObjectsScene s(SlowMoScene());
    SendTo(s, 10);
    ASSERT_FLOAT_EQ(s.engine().Time().Speed(), 0.75f);
    // Loading into the same engine keeps its clock, which is still at 0.75. A new
    // LevelObjectsScene would bring a new engine and prove nothing about a reload.
    s.Load(SlowMoScene());
    EXPECT_FLOAT_EQ(s.engine().Time().Speed(), 1.0f) << "the pause button's start hook has run";
}

// The three pickups: each starts its timed routine on the ball controller for WaitTime seconds,
// overlapping ones share one flag, and the ball pulses yellow meanwhile, frozen by a pause.

#include <gtest/gtest.h>

#include "common/MathUtil.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "tests/level_run/LevelRunScene.h"

namespace {
// The prefix is five characters long, so the first pickup stands in column 5, one row above the
// floor; that gives ids such as SpeedPowerUp@5,1.
std::string LevelWith(const std::string& pickups) {
    return "  B  " + pickups + "\n" + std::string(80, '#');
}

// The colour is returned by value, so a result kept by a test is a snapshot that later frames do
// not change.
Color BallColour(LevelRunScene& s) {
    return s.Get<SpriteRenderer>("Ball").color;
}

// At 60 frames a second, 5 s are 300 frames.
constexpr int kWaitFrames = 300;  // WaitTime 5 s of the template
}  // namespace

TEST(PowerUp, EachPickupGivesItsEffectForWaitTimeSeconds) {
    // Each effect is a question about the running level, so the same steps can ask it at the
    // pickup, just before the end and after it.
    struct Case {
        const char* symbol;
        const char* pickupId;
        std::function<bool(LevelRunScene&)> effect;
    } cases[] = {
        {"S", "SpeedPowerUp@5,1",
         [](LevelRunScene& s) { return s.Ball().speed == s.Ball().PowerSpeed; }},
        {"J", "JumpPowerUp@5,1",
         [](LevelRunScene& s) { return s.Ball().jump == s.Ball().PowerJump; }},
        {"U", "ShieldPowerUp@5,1", [](LevelRunScene& s) { return s.Death().Immunity; }},
    };
    for (const Case& c : cases) {
        LevelRunScene s(LevelWith(std::string(c.symbol) + "                                   F"));
        ASSERT_TRUE(s.RunUntil([&] { return s.Ball().IsPowerUpStarted; }, 300)) << c.symbol;
        EXPECT_TRUE(c.effect(s)) << c.symbol;
        EXPECT_FALSE(s.Object(c.pickupId).IsShown()) << c.symbol << ": the pickup is gone";
        EXPECT_EQ(s.Get<AudioSource>("PowerUpSound").AudiblePlays(), 1) << c.symbol;
        // Counted from the frame of the pickup, the effect must still hold after 297 frames and be
        // gone after 301, which leaves a little room for rounding.
        s.Frames(kWaitFrames - 3);
        EXPECT_TRUE(c.effect(s) && s.Ball().IsPowerUpStarted)
            << c.symbol << ": just before the end";
        s.Frames(4);
        EXPECT_FALSE(c.effect(s) || s.Ball().IsPowerUpStarted)
            << c.symbol << ": over after WaitTime";
        // Both values are checked for every pickup, so one that left the other's value changed
        // would be noticed too.
        EXPECT_FLOAT_EQ(s.Ball().speed, BallMovement::kNormalSpeed);
        EXPECT_FLOAT_EQ(s.Ball().jump, BallMovement::kNormalJump);
    }
}

TEST(PowerUp, OverlappingPowerUpsEndWithTheFirst) {
    // Speed first, jump about a second later: both end five seconds after the first pickup.
    LevelRunScene s(LevelWith("S       J                                F"));
    ASSERT_TRUE(s.RunUntil([&] { return s.Ball().IsPowerUpStarted; }, 300));
    int sinceFirst = 0;
    // RunUntil asks its condition once after each frame, so the increment in front of the comma
    // counts the frames from the first pickup to the second.
    ASSERT_TRUE(s.RunUntil([&] { return ++sinceFirst, s.Ball().jump == s.Ball().PowerJump; }, 200));
    EXPECT_GT(sinceFirst, 20) << "the second pickup comes a while later";
    // This stops 302 frames after the first pickup. If the second came 60 frames later, 242 are
    // run here, and the jump routine still has about 58 of its own to go.
    s.Frames(kWaitFrames + 2 - sinceFirst);
    EXPECT_FALSE(s.Ball().IsPowerUpStarted);
    EXPECT_FLOAT_EQ(s.Ball().speed, BallMovement::kNormalSpeed);
    EXPECT_FLOAT_EQ(s.Ball().jump, BallMovement::kNormalJump)
        << "the jump power-up's values go with the shared flag";
    Color start = s.Death().StartColour.ToColor();
    EXPECT_EQ(BallColour(s), start) << "the pulse stops at once";
    // The jump routine is now past its end as well. Its late finish must not disturb the values or
    // the colour that were already put back.
    s.Frames(sinceFirst + 5);  // past the jump routine's own end
    EXPECT_FLOAT_EQ(s.Ball().jump, BallMovement::kNormalJump);
    EXPECT_EQ(BallColour(s), start);
}

TEST(PowerUp, ThePulseFollowsTheClockAndTheSpeedAndHoldsDuringAPause) {
    LevelRunScene s(LevelWith("S                                  F"));
    ASSERT_TRUE(s.RunUntil([&] { return s.Ball().IsPowerUpStarted; }, 300));
    Color start = s.Death().StartColour.ToColor();
    Color yellow = PlayerDeath::kPowerUpTint.ToColor();
    for (int i = 0; i < 20; ++i) {
        s.Frames(1);
        // PingPong runs from 0 up to 1 and back, so a product of 5.25 gives 1.5 and from it 0.5,
        // half way on the return to the start colour. The ball's current speed is a factor, so a
        // speed power-up also quickens the pulse.
        float t = PingPong(s.GetEngine().Time().Time() * s.Ball().speed / 3.5f, 1);
        Color want = Lerp(start, yellow, t);
        Color got = BallColour(s);
        EXPECT_NEAR(got.g, want.g, 1e-4f) << "frame " << i;
        EXPECT_NEAR(got.b, want.b, 1e-4f) << "frame " << i;
    }
    s.GetEngine().Time().SetSpeed(0);
    Color paused = BallColour(s);
    // The pause lasts twice the whole wait, so a wait that counted frames instead of game time
    // would have ended.
    s.Frames(kWaitFrames * 2);
    EXPECT_EQ(BallColour(s), paused) << "the pulse holds its colour";
    EXPECT_TRUE(s.Ball().IsPowerUpStarted) << "and the wait stands still";
    s.GetEngine().Time().SetSpeed(1);
    // Some twenty frames of the wait were used before the pause, so the rest has to fit into the
    // 300 allowed here.
    ASSERT_TRUE(s.RunUntil([&] { return !s.Ball().IsPowerUpStarted; }, kWaitFrames));
}

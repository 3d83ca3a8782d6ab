// The ball controller: the steady push, two jumps between landings on ground, the fall limit,
// the hazards' kill path, the flag, the sound switch and the level progress in the store.

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "tests/level_run/LevelRunScene.h"

namespace {
// The flag stands far to the right, so tests that run for a few seconds finish before the ball
// reaches it.
const char* kFlat =
    "                                            \n"
    "  B                                       F\n"
    "############################################";

int Plays(LevelRunScene& s, const std::string& soundId) {
    return s.Get<AudioSource>(soundId).AudiblePlays();
}
}  // namespace

TEST(BallMovement, RollsRightAtASteadySpeedUnderTheNormalPush) {
    LevelRunScene s(kFlat);
    // At 60 frames a second this is 2.5 seconds, enough for the ball to reach its final speed. The
    // sample taken here is compared with one a second later.
    s.Frames(150);
    EXPECT_FLOAT_EQ(s.Ball().speed, BallMovement::kNormalSpeed) << "the frame hook replaces the 10";
    EXPECT_FLOAT_EQ(s.Ball().jump, BallMovement::kNormalJump);
    float v = s.Body().Velocity().x;
    EXPECT_GT(v, 5.0f);
    s.Frames(60);
    EXPECT_NEAR(s.Body().Velocity().x, v, 0.3f) << "after two and a half seconds the speed holds";
}

TEST(BallMovement, TwoJumpsBetweenLandingsTheThirdPressDoesNothing) {
    LevelRunScene s(kFlat);
    s.Frames(30);
    // Each entry is the change in upward velocity across one press, so a jump shows the same gain
    // whether the ball is rising or falling. The limit of 9 leaves room below the ideal 9 / 0.9 =
    // 10 for gravity during the step. A press without a jump leaves only gravity, hence a negative
    // change.
    float lift[4];
    for (float& l : lift) {
        float before = s.Body().Velocity().y;
        s.Press("Jump");
        l = s.Body().Velocity().y - before;
        // The short gap keeps the ball in the air, since a landing would reset the count between
        // presses.
        s.Frames(3);
    }
    EXPECT_GT(lift[0], 9.0f) << "impulse 9 on a ball of 0.9 adds 10 upwards";
    EXPECT_GT(lift[1], 9.0f) << "the second jump adds to the rising velocity";
    EXPECT_LT(lift[2], 0.0f) << "the third press only counts";
    EXPECT_LT(lift[3], 0.0f);
    // The count goes on past the two allowed jumps, so it reads 4 although only two jumps were
    // made and heard.
    EXPECT_EQ(s.Ball().JumpCount, 4);
    EXPECT_EQ(Plays(s, "JumpSound"), 2);
    ASSERT_TRUE(s.RunUntil([&] { return s.Ball().JumpCount == 0; }, 120))
        << "landing on ground resets";
    float before = s.Body().Velocity().y;
    s.Press("Jump");
    EXPECT_GT(s.Body().Velocity().y - before, 9.0f) << "and the jumps are back";
}

TEST(BallMovement, RollingOffALedgeLeavesBothJumpsForTheAir) {
    LevelRunScene s(
        "  B          \n"
        "#######      \n"
        "#######      \n"
        "##########################F\n"
        "###########################");
    // Waits for a height the ball can only have by leaving the ledge. Rolling off must not use up
    // a jump, so the count is still 0 and both presses below must lift the ball.
    ASSERT_TRUE(s.RunUntil([&] { return s.BallObject().Position().y < 2.6f; }, 300))
        << "the ball falls off the ledge";
    EXPECT_EQ(s.Ball().JumpCount, 0);
    for (int i = 0; i < 2; ++i) {
        float before = s.Body().Velocity().y;
        s.Press("Jump");
        EXPECT_GT(s.Body().Velocity().y - before, 9.0f) << "jump " << i + 1 << " in the air";
    }
}

TEST(BallMovement, OnlyGroundGivesTheJumpsBack) {
    // The count returns to 0 on '#' but stays at 1 on '=', so a ball standing on '=' has only the
    // jumps it had left.
    struct Case {
        const char* floor;
        float countAfterLanding;
    } cases[] = {{"#", 0}, {"=", 1}};
    for (const Case& c : cases) {
        std::string floorRow(30, c.floor[0]);
        // The ball starts in the air above the floor and jumps once before it lands.
        LevelRunScene s("  B\n\n\n" + floorRow + "F\n" + std::string(31, '#'));
        // The jump raises the count to 1 before landing. Without it the count would be 0 in both
        // cases and a reset could not be seen. The 90 frames give the ball time to come down.
        s.Press("Jump");
        s.Frames(90);
        EXPECT_EQ(s.Ball().JumpCount, c.countAfterLanding) << "landing on '" << c.floor << "'";
    }
}

TEST(BallMovement, FallingToMinusSevenRestartsTheLevelWithoutADeath) {
    // The two heights lie on either side of the limit, and -7 itself already restarts the level.
    struct Case {
        float y;
        bool restarts;
    } cases[] = {{-6.99f, false}, {-7.0f, true}};
    for (const Case& c : cases) {
        LevelRunScene s(kFlat);
        s.Frames(30);
        // Held still at the height under test: no gravity and no push for one step.
        s.Body().Body()->SetGravityScale(0);
        s.Ball().speed = 0;
        s.Body().SetVelocity({0, 0});
        s.BallObject().SetPosition({20, c.y, 0});
        s.Ball().JumpCount = 7;  // a marker that a reloaded ball would not carry
        s.GetEngine().RunFrame(1.0 / 60.0);
        // Both signs are required: the marker of 7 is gone and the ball, which had been put at x =
        // 20, is back near its start.
        bool restarted = s.Ball().JumpCount == 0 && s.BallObject().Position().x < 3;
        EXPECT_EQ(restarted, c.restarts) << "ball at y = " << c.y;
        EXPECT_EQ(s.Store().GetFloat("Deaths"), 0) << "falling off is no death";
    }
}

TEST(BallMovement, HazardsKillOnceAndDoNothingAtAllWhileImmune) {
    // In the third case a spike carries a second spike as its child, so the ball meets both in one
    // step and only the first may count as a death.
    struct Case {
        const char* what;
        const char* ground;
        const char* definitions;
        bool immune;
        bool dies;
    } cases[] = {
        {"spike", "  B       ^          F", "", false, true},
        {"lava", "  B                  F\n############LL##########", "", false, true},
        {"two hazards in one step", "  B       A          F",
         R"(A: Spike {"children": [{"prefab": "Spike", "name": "SecondSpike"}]})", false, true},
        {"spike while immune", "  B       ^          F", "", true, false},
        {"lava while immune", "  B                  F\n############LL##########", "", true, false},
    };
    for (const Case& c : cases) {
        std::string grid = std::string(c.ground);
        // Rows without a floor of their own get a plain one. The lava cases bring theirs, because
        // the lava is set into the floor itself.
        if (grid.find('\n') == std::string::npos) grid += "\n" + std::string(24, '#');
        LevelRunScene s(grid, WithDefinitions(c.definitions));
        if (c.immune) s.Death().Immunity = true;
        // The run ends with a death or once the ball is past x = 16, beyond the hazards at columns
        // 10 to 13. Either end is valid, so the result is not asserted here and the checks below
        // decide.
        s.RunUntil([&] { return s.Death().Dead || s.BallObject().Position().x > 16; }, 600);
        EXPECT_EQ(s.Death().Dead, c.dies) << c.what;
        EXPECT_EQ(s.Death().Deaths, c.dies ? 1 : 0) << c.what << ": one death however many hazards";
        EXPECT_EQ(Plays(s, "DeathSound"), c.dies ? 1 : 0) << c.what;
        EXPECT_EQ(Plays(s, "LevelCompleteSound"), c.dies ? 1 : 0)
            << c.what << ": a death sounds the completion jingle too";
        EXPECT_EQ(s.Object("DeathEffect").IsShown(), c.dies) << c.what;
        // The scene holds one DeathEffect from the start and a death adds a copy, so two are
        // expected after a kill and one otherwise. A second kill in the same step would show up as
        // a third.
        std::size_t effects = 0;
        for (SceneObject* o : s.GetScene().Objects()) effects += o->Name() == "DeathEffect";
        EXPECT_EQ(effects, c.dies ? 2u : 1u) << c.what << ": the kill path leaves one copy";
    }
}

TEST(BallMovement, ABallHeldInPlaceBurstsAfterThreeSecondsOfGameTime) {
    // A wall of blocks too tall to jump and with no jumps back: the ball rolls against it for
    // good unless the hold ends the run. A short stop (a lift's barrier) or a pause must not.
    const std::string wall =
        "        =\n        =\n        =\n        =\n  B     =   F\n" + std::string(14, '#');
    LevelRunScene s(wall);
    // The position is part of the condition because the ball also stands still at the start, near
    // x = 2. Only beyond x = 4 does a low speed mean that the wall has stopped it.
    ASSERT_TRUE(s.RunUntil(
        [&] { return s.Body().Velocity().x < 0.05f && s.BallObject().Position().x > 4; }, 120));
    // The hold adds up across the pause: 60 + 100 frames are about 2.7 seconds, still under three,
    // and 40 more make about 3.3. The 600 paused frames would be ten seconds if they counted.
    s.Frames(60);
    s.Press("PauseButton");  // paused: no game time passes
    s.Frames(600);
    EXPECT_FALSE(s.Death().Dead) << "a paused ball is not held";
    s.Press("Resume");
    s.Frames(100);
    EXPECT_FALSE(s.Death().Dead) << "under three seconds against the wall";
    s.Frames(40);
    EXPECT_TRUE(s.Death().Dead) << "held for three seconds";
    EXPECT_EQ(s.Death().Deaths, 1);
}

TEST(BallMovement, TheFlagStopsTheBallAndSoundsOnceAtEveryTouch) {
    LevelRunScene s("  B        F\n" + std::string(14, '#'));
    ASSERT_TRUE(s.RunUntil([&] { return s.Death().LevelComplete; }, 600));
    EXPECT_LT(std::abs(s.Body().Velocity().x), 0.5f) << "stopped at the touch";
    EXPECT_TRUE(s.Object("FinishFlagCoins").IsShown());
    // Back off and roll into the flag again.
    s.BallObject().SetPosition(s.BallObject().Position() - Vec3{3, 0, 0});
    // Two seconds are enough to roll the three units back to the flag. Reaching x = 9.5 again
    // shows that finishing stops the ball only for the moment and does not end the push.
    s.Frames(120);
    EXPECT_EQ(Plays(s, "LevelCompleteSound"), 1) << "the jingle plays once per run";
    EXPECT_FLOAT_EQ(s.Wallet().CoinScoreForTheLevel, 5) << "the flag pays once";
    EXPECT_GT(s.BallObject().Position().x, 9.5f) << "the push goes on against the flag";
}

TEST(BallMovement, TheSoundSwitchMutesUnmutesOrLeavesTheSources) {
    // 0 unmutes, 1 mutes and 2 leaves the source as the scene set it. The scene value is the
    // opposite of the expected one for 0 and 1, so those cases pass only if the switch really
    // changed it.
    struct Case {
        int sfx;
        bool sceneMutes;  // the source's own setting in the scene
        bool muted;
    } cases[] = {{0, true, false}, {1, false, true}, {2, true, true}, {2, false, false}};
    // The ball controller's four sources and the wallet's pickup sound.
    const char* sources[] = {"LevelCompleteSound", "JumpSound", "DeathSound", "PowerUpSound",
                             "CoinSound"};
    for (const Case& c : cases) {
        LevelSetup setup;
        setup.store = [&](KeyValueStore& store) { store.SetInt("Sfx", c.sfx); };
        // The edit is made in the scene document, so the value under test is the one the sources
        // are loaded with, before the switch is applied to them.
        setup.document = [&](nlohmann::json& doc) {
            for (auto& o : doc["objects"])
                if (o["id"] == "Sounds")
                    for (auto& sound : o["children"]) sound["components"][0]["mute"] = c.sceneMutes;
        };
        LevelRunScene s(kFlat, setup);
        for (const char* id : sources)
            EXPECT_EQ(s.Get<AudioSource>(id).mute, c.muted)
                << "Sfx " << c.sfx << ", scene mute " << c.sceneMutes << ", " << id;
    }
}

TEST(BallMovement, LevelProgressFollowsTheRunningLevel) {
    // "Level" is the running level, or the next one once the flag is reached, whatever was stored.
    // "LevelsUnlocked" only rises: finishing level 3 with 9 unlocked gives 4 and 9, while with
    // nothing stored both become 4. Level 30 moves on to 31 in the same way.
    struct Case {
        int index;
        int storedLevel, storedUnlocked;
        bool complete;
        int level, unlocked;
    } cases[] = {
        {3, 0, 0, false, 3, 3},     {3, 7, 7, false, 3, 7},  // playing a lower level lowers "Level"
        {3, 0, 0, true, 4, 4},      {3, 2, 9, true, 4, 9},   // the flag moves on to the next
        {30, 30, 30, true, 31, 31},
    };
    for (const Case& c : cases) {
        LevelSetup setup;
        setup.index = c.index;
        setup.store = [&](KeyValueStore& store) {
            store.SetInt("Level", c.storedLevel);
            store.SetInt("LevelsUnlocked", c.storedUnlocked);
        };
        // The short track puts the flag within quick reach for the completed cases. On the flat
        // one the ball cannot get there in the two frames that are run.
        LevelRunScene s(c.complete ? "  B    F\n#########" : kFlat, setup);
        s.Frames(1);
        // Checked for the completed cases too, to show that the number moves on at the flag and
        // not at the start.
        EXPECT_EQ(s.Store().GetInt("Level"), c.index) << "while level " << c.index << " runs";
        if (c.complete) {
            ASSERT_TRUE(s.RunUntil([&] { return s.Death().LevelComplete; }, 600));
        }
        s.Frames(1);
        EXPECT_EQ(s.Store().GetInt("Level"), c.level) << "level " << c.index;
        EXPECT_EQ(s.Store().GetInt("LevelsUnlocked"), c.unlocked) << "level " << c.index;
        EXPECT_EQ(s.Ball().CurrentLevel, c.level);
    }
}

// The death handler: the restart screen after a death, restart, the paid continue with its move
// back, immunity, blink and solid lava, and the continue button's price check.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UiElements.h"
#include "tests/level_run/LevelRunScene.h"
#include "tests/support/TestEngine.h"

namespace {
// A spike at x 15 with room behind it for the move back, lava at x 40 and 41.
const char* kSpikeThenLava =
    "  B            ^                                    F\n"
    "########################################LL############";

// Frames of the continue's 2.75 s of immunity, one frame of rounding either way.
constexpr int kImmunityFrames = 165;
}  // namespace

// Each row of the grid is one line of text, the lowest last, so the ball starts in column 2 and
// rolls into the spike in column 15 without any press.
TEST(PlayerDeath, ADeathShowsTheRestartScreenWithTheCoinTotal) {
    LevelRunScene s("  B            ^                F\n" + std::string(34, '#'), WithCoins(12));
    ASSERT_TRUE(s.RunUntilDead());
    EXPECT_TRUE(s.Death().Dead);
    EXPECT_FALSE(s.Object("LevelCanvas").IsShown());
    EXPECT_TRUE(s.Object("RestartCanvas").IsShown());
    EXPECT_EQ(s.Get<TextLabel>("RestartCoinLabel").text, "12");
    // RunUntilDead checks after each frame and stops at the first one with the ball hidden, so no
    // further frame has run in which a late save could happen.
    EXPECT_EQ(s.Store().GetFloat("Deaths"), 1) << "stored in the frame of the death";
    EXPECT_FALSE(s.Ball().IsPowerUpStarted);
    EXPECT_FALSE(s.Death().lavaCollider) << "a level without lava has no collider to switch";
}

// Press queues the button and runs one frame, so the reload has to be done within that frame. The
// accessors look their objects up by id at every call, which is why the same calls read the new
// scene afterwards.
TEST(PlayerDeath, RestartReloadsTheLevelAndKeepsTheDeathCount) {
    LevelRunScene s(kSpikeThenLava);
    ASSERT_TRUE(s.RunUntilDead());
    s.Press("RestartButton");
    EXPECT_FALSE(s.Death().Dead);
    EXPECT_TRUE(s.BallObject().IsShown());
    // The ball starts in column 2, and the single frame of travel since the reload keeps it below
    // 3.
    EXPECT_LT(s.BallObject().Position().x, 3) << "back at the start";
    // The count is read from the handler of the reloaded scene, so the 1 has to have outlived the
    // scene in which the ball died.
    EXPECT_EQ(s.Death().Deaths, 1);
}

TEST(PlayerDeath, TheContinueCostsTwentyFiveAndNeedsThem) {
    // The cases sit around the price of 25: one coin short leaves the 24 untouched, the exact sum
    // leaves 0, and 30 leaves 5.
    struct Case {
        float coins;
        bool continues;
        float after;
    } cases[] = {{24, false, 24}, {25, true, 0}, {30, true, 5}};
    for (const Case& c : cases) {
        LevelRunScene s(kSpikeThenLava, WithCoins(c.coins));
        ASSERT_TRUE(s.RunUntilDead());
        EXPECT_EQ(s.Get<Button>("ContinueButton").interactable, c.continues) << c.coins << " coins";
        // The press is sent even when the button is disabled. With 24 coins it must change
        // nothing: the ball stays dead and no coin is taken.
        s.Press("ContinueButton");
        EXPECT_EQ(!s.Death().Dead, c.continues) << c.coins << " coins";
        // The total is held twice, in the ball's wallet and in the store, and a payment has to
        // reach both in the frame of the press.
        EXPECT_EQ(s.Wallet().CoinScore, c.after) << c.coins << " coins";
        EXPECT_EQ(s.Store().GetFloat("Coins"), c.after) << c.coins << " coins";
        if (!c.continues) {
            s.Press("RestartButton");
            EXPECT_LT(s.BallObject().Position().x, 3) << c.coins << " coins: restart still works";
        }
    }
}

TEST(PlayerDeath, AContinueMovesTheBallBackAndUpAndProtectsIt) {
    LevelRunScene s(kSpikeThenLava, WithCoins(30));
    ASSERT_TRUE(s.RunUntilDead());
    // The position is copied before the press, because the continue moves the same object.
    Vec3 died = s.BallObject().Position();
    // The count is set to 2 by hand, as the ball may reach the spike without having jumped, and a
    // reset to 0 would then not show.
    s.Ball().JumpCount = 2;
    s.Press("ContinueButton");
    // A ball that died at x 14, y 1 would come back at x 6.8, y 5, which is in front of the spike
    // again, so it has to pass it while immune.
    Vec3 backAndUp = died + Vec3{-7.2f, 4, 0};
    EXPECT_EQ(s.BallObject().Position(), backAndUp);
    EXPECT_TRUE(s.BallObject().IsShown());
    EXPECT_TRUE(s.Object("LevelCanvas").IsShown());
    EXPECT_FALSE(s.Object("RestartCanvas").IsShown());
    EXPECT_EQ(s.Ball().JumpCount, 0) << "both jumps at once";
    EXPECT_TRUE(s.Death().Immunity);

    // This reference is held through the whole loop. That works because a continue goes on in the
    // same scene; after a restart it would point into the old one.
    Collider& lava = s.Get<Collider>("Lava@40,0");
    Color start = s.Death().StartColour.ToColor();
    float lowestAlpha = 1;
    // The count starts at 1 because the frame run by Press was already an immune one.
    int immuneFrames = 1;
    // The limit of 400 only ends the loop if immunity never does; the frame count checked below
    // then fails.
    while (s.Death().Immunity && immuneFrames < 400) {
        EXPECT_FALSE(lava.IsSensor()) << "the lava is solid while immune";
        Color c = s.Get<SpriteRenderer>("Ball").color;
        // The opacity is replaced by that of the start colour, so the comparison covers red, green
        // and blue alone and the blink cannot disturb it.
        Color opaque{c.r, c.g, c.b, start.a};
        EXPECT_EQ(opaque, start) << "only the opacity blinks";
        lowestAlpha = std::min(lowestAlpha, c.a);
        s.Frames(1);
        ++immuneFrames;
    }
    // 2.75 s at 60 frames a second make 165 frames.
    EXPECT_NEAR(immuneFrames, kImmunityFrames, 1);
    // The blink is seen only once a frame, so its lowest point of about 0.196 may fall between two
    // samples; the tolerance allows for that.
    EXPECT_NEAR(lowestAlpha, 50 / 255.0f, 0.05f);
    EXPECT_FALSE(s.Death().Dead) << "the spike passed on the way did nothing";
    EXPECT_TRUE(lava.IsSensor()) << "the lava kills again";
    // One more frame is run before the colour is compared, so that a last blink colour can be
    // replaced by the start colour.
    s.Frames(1);
    EXPECT_EQ(s.Get<SpriteRenderer>("Ball").color, start) << "the blink is over";
}

TEST(PlayerDeath, PausingStopsTheImmunityClock) {
    LevelRunScene s(kSpikeThenLava, WithCoins(30));
    ASSERT_TRUE(s.RunUntilDead());
    s.Press("ContinueButton");
    // Half a second of the 2.75 s is used up first, so the clock is stopped in the middle of its
    // run and not at its full value.
    s.Frames(30);
    float left = s.Death().ContinueSecondsLeft();
    s.GetEngine().Time().SetSpeed(0);
    // 600 frames are ten seconds at normal speed, several times what is left, so a clock that
    // ignored the pause would certainly have run out.
    s.Frames(600);
    EXPECT_FLOAT_EQ(s.Death().ContinueSecondsLeft(), left);
    EXPECT_TRUE(s.Death().Immunity);
    s.GetEngine().Time().SetSpeed(1);
}

// The first continue takes 25 of the 30 coins. The 5 left are too few, so the button has to be
// judged anew at the second death. No reload lies between the deaths, and both are counted by the
// same handler.
TEST(PlayerDeath, ASecondDeathWithTooFewCoinsLeftDisablesTheContinue) {
    LevelRunScene s(kSpikeThenLava, WithCoins(30));
    ASSERT_TRUE(s.RunUntilDead());
    s.Press("ContinueButton");
    ASSERT_TRUE(s.RunUntilDead()) << "the lava, after the immunity";
    EXPECT_FALSE(s.Get<Button>("ContinueButton").interactable);
    EXPECT_EQ(s.Death().Deaths, 2);
}

TEST(PlayerDeath, ADeathAfterTheFlagKeepsTheCompletionScreen) {
    LevelRunScene s("  B       F          ^\n######################");
    ASSERT_TRUE(s.RunUntil([&] { return s.Death().LevelComplete; }, 600));
    s.Frames(1);
    // The ball is put straight into the spike's column, so the test does not depend on how it
    // moves once the level is complete.
    s.BallObject().SetPosition({21, 1, 0});  // onto the spike beyond the flag
    ASSERT_TRUE(s.RunUntilDead(10));
    // A death normally swaps the level canvas for the restart canvas. Here both have to stay
    // hidden, since the completion screen is already up.
    EXPECT_FALSE(s.Object("RestartCanvas").IsShown());
    EXPECT_FALSE(s.Object("LevelCanvas").IsShown());
    EXPECT_TRUE(s.Object("LevelCompleteScreen").IsShown());
}

// After a continue's time is up, a shield taken later protects; the continue no longer clears
// immunity in every frame for the rest of the run.
TEST(PlayerDeath, AShieldAfterAFinishedContinueStillProtects) {
    // The floor has no gap and no lava, so beyond the pickup the second spike is the only thing
    // that can kill the ball.
    LevelRunScene s(
        "  B            ^                        U      ^         F\n" + std::string(62, '#'),
        WithCoins(30));
    ASSERT_TRUE(s.RunUntilDead());
    s.Press("ContinueButton");
    s.Frames(kImmunityFrames + 5);
    // This has to hold before the run goes on: if the continue's immunity were still there,
    // passing the second spike would prove nothing about the shield.
    ASSERT_FALSE(s.Death().Immunity);
    ASSERT_TRUE(s.RunUntil([&] { return s.BallObject().Position().x > 50; }, 900));
    EXPECT_FALSE(s.Death().Dead) << "the shield carried the ball over the second spike";
}

// A shield still running when the continue's time is up keeps the ball immune.
TEST(PlayerDeath, TheEndOfAContinueLeavesARunningShieldsImmunity) {
    // The text has three rows, so its top row is row 2 and the U in column 51 becomes
    // ShieldPowerUp@51,2. It hangs over the flag, where the ball cannot take it before the second
    // spike.
    LevelRunScene s(
        "                                                   U\n"
        "  B            ^                  ^                F\n" +
            std::string(54, '#'),
        WithCoins(30));
    ASSERT_TRUE(s.RunUntilDead());
    s.Press("ContinueButton");
    // The shield, out of the way until now, is brought to the ball just after the continue.
    SceneObject& shield = s.Object("ShieldPowerUp@51,2");
    // Moving the pickup onto the ball makes the two times overlap almost completely, whatever path
    // the ball takes after the continue.
    shield.SetPosition(s.BallObject().Position());
    ASSERT_TRUE(s.RunUntil([&] { return s.Ball().ShieldRunning(); }, 30));
    // 170 frames see the continue's 165 out but not the shield's 300, so from here on the shield
    // alone accounts for the immunity.
    s.Frames(kImmunityFrames + 5);
    EXPECT_FALSE(s.Death().ContinueRunning());
    EXPECT_TRUE(s.Death().Immunity) << "the shield's own time is not over";
    ASSERT_TRUE(s.RunUntil([&] { return s.BallObject().Position().x > 37; }, 300));
    EXPECT_FALSE(s.Death().Dead) << "the shield carried the ball over the second spike";
}

// A shield that ends while a continue runs leaves the continue's immunity in place: not even
// the next physics step runs unprotected.
TEST(PlayerDeath, AShieldEndingDuringAContinueLeavesItsImmunity) {
    // The shield's WaitTime is cut to 1 s, about 60 frames, so a shield taken right after the
    // continue ends well inside its 165 frames.
    LevelSetup setup = WithCoins(30);
    setup.document = [](nlohmann::json& doc) {
        for (auto& o : doc["objects"])
            if (o["id"] == "Ball")
                for (auto& c : o["components"])
                    if (c["type"] == "BallMovement") c["WaitTime"] = 1;  // shorter than a continue
    };
    LevelRunScene s(
        "                                                   U\n"
        "  B            ^                                   F\n" +
            std::string(54, '#'),
        setup);
    ASSERT_TRUE(s.RunUntilDead());
    s.Press("ContinueButton");
    s.Object("ShieldPowerUp@51,2").SetPosition(s.BallObject().Position());
    ASSERT_TRUE(s.RunUntil([&] { return s.Ball().ShieldRunning(); }, 30));
    int frames = 0;
    while (s.Death().ContinueRunning() && frames++ < 400) {
        s.Frames(1);
        // The frame just run may have ended the continue, and immunity may then rightly be off, so
        // the flag is asked again before the check.
        if (s.Death().ContinueRunning()) {
            EXPECT_TRUE(s.Death().Immunity) << "frame " << frames;
        }
    }
    // Without this the loop could pass although the shield never ended in time, and the case would
    // not have been tested.
    EXPECT_FALSE(s.Ball().ShieldRunning()) << "the shield ended during the continue";
}

// The id "Ball" does resolve, but to an object without components, so the load fails in
// PlayerDeath's own check. The call must return false, leave an error naming file, object,
// component and field, and keep the very same scene object active.
TEST(PlayerDeath, ABallWithoutASpriteIsALoadErrorAndTheGameStaysWhereItWas) {
    auto engine = MakeGameEngine();
    Scene& before = LoadText(*engine, R"({"objects": [{"name": "Kept"}]})");
    EXPECT_FALSE(engine->LoadSceneFromText(R"({"objects": [{"name": "Ball", "id": "Ball"},
        {"name": "Death", "components": [{"type": "PlayerDeath", "Ball": "Ball"}]}]})",
                                           "no_sprite.json", 2));
    ASSERT_FALSE(engine->Errors().empty());
    EXPECT_NE(engine->Errors().back().find(
                  "no_sprite.json: object 'Death': PlayerDeath: Ball: the ball 'Ball' has no "
                  "SpriteRenderer"),
              std::string::npos)
        << engine->Errors().back();
    EXPECT_EQ(engine->ActiveScene(), &before);
}

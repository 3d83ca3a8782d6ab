// The pause screen freezes and unfreezes the game and obeys the sound switch; the game-over
// screen shows the coin total and leads home.

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UiElements.h"
#include "level_run/SaveKeys.h"
#include "tests/level_objects/LevelObjectsScene.h"
#include "tests/support/TestEngine.h"

namespace {
// The scene wires a full loop: pressing PauseIcon calls Pause and pressing ResumeCanvas calls
// Resume, both on the one PauseButton component, and Mover gives the tests something that visibly
// runs or stands still. The flag becomes the audio source's own mute setting, so a test can tell a
// value forced by the sound switch from one left alone.
std::string PauseScene(bool sceneMute) {
    return SceneJson(std::string(R"(
  {"name": "Click", "components": [{"type": "AudioSource", "clip": "click", "mute": )") +
                     (sceneMute ? "true" : "false") + R"(}]},
  {"name": "PauseControl", "components": [
    {"type": "PauseButton", "ResumeCanvas": "ResumeCanvas", "Pausebutton": "PauseIcon", "ClickAudio": "Click"}]},
  {"name": "PauseIcon", "components": [{"type": "Button", "onPress": ["PauseControl:PauseButton.Pause"]}]},
  {"name": "ResumeCanvas", "components": [{"type": "Button", "onPress": ["PauseControl:PauseButton.Resume"]}]},
  {"name": "Mover", "components": [{"type": "GroundMovement", "pointB": [6, 0], "speed": 3}]})");
}
}  // namespace

TEST(PauseButton, PausesAndResumesTheWholeLevel) {
    LevelObjectsScene s(PauseScene(false));
    Clock& clock = s.engine().Time();
    EXPECT_FALSE(s.Object("ResumeCanvas").IsShown()) << "a level starts unpaused";
    EXPECT_TRUE(s.Object("PauseIcon").IsShown());
    s.Frames(30);

    // A press is only queued here and is handled by the next frame, so a frame must run before any
    // effect can be checked.
    s.engine().QueuePressByName("PauseIcon");
    s.Frames(1);
    EXPECT_FLOAT_EQ(clock.Speed(), 0);
    EXPECT_TRUE(s.Object("ResumeCanvas").IsShown());
    EXPECT_FALSE(s.Object("PauseIcon").IsShown());
    // Both readings are taken after the frame that handled the press, because that frame may still
    // have moved things. From here on exact equality is expected, so even a tiny drift fails.
    Vec3 at = s.Object("Mover").Position();
    double clockAt = clock.GameTime();
    s.Frames(60);
    EXPECT_EQ(s.Object("Mover").Position(), at) << "movers stand still";
    EXPECT_EQ(clock.GameTime(), clockAt) << "the game clock stands";

    s.engine().QueuePressByName("ResumeCanvas");
    s.Frames(1);
    EXPECT_FLOAT_EQ(clock.Speed(), 1);
    EXPECT_FALSE(s.Object("ResumeCanvas").IsShown());
    EXPECT_TRUE(s.Object("PauseIcon").IsShown());
    s.Frames(1);  // the frame of the press had begun at clock speed 0
    EXPECT_GT(s.Object("Mover").Position().x, at.x) << "and go on where they stopped";
    // One click belongs to the pause and one to the resume, so the click on pausing must be heard
    // although the clock is stopped.
    EXPECT_EQ(s.Get<AudioSource>("Click").AudiblePlays(), 2) << "both buttons click";
}

TEST(PauseButton, TheClickFollowsTheSoundSwitch) {
    // A missing key and 0 both unmute a source the scene had muted, 1 mutes one it had not, and 2
    // keeps the scene's own setting, which is why 2 appears with both scene values.
    struct Case {
        int sfx;  // -1: no key
        bool sceneMute;
        bool muted;
    } cases[] = {
        {-1, true, false}, {0, true, false}, {1, false, true}, {2, true, true}, {2, false, false}};
    for (const Case& c : cases) {
        auto engine = MakeGameEngine();
        // The key has to be stored before the scene loads: the mute flag is read straight after
        // loading, with no frame run in between.
        if (c.sfx >= 0) engine->Store().SetInt(SaveKeys::kSfx, c.sfx);
        Scene& scene = LoadText(*engine, PauseScene(c.sceneMute));
        EXPECT_EQ(ComponentOn<AudioSource>(scene, "Click").mute, c.muted)
            << "Sfx " << c.sfx << ", scene mute " << c.sceneMute;
    }
}

TEST(PauseButton, EveryLevelStartsAtFullSpeed) {
    // The clock belongs to the engine and keeps its speed across scenes, so a level may be loaded
    // while it stands at 0 or runs at 0.75. Loading alone must bring it back to 1, as no frame
    // runs before the check.
    for (float before : {0.0f, 0.75f}) {
        auto engine = MakeGameEngine();
        engine->Time().SetSpeed(before);
        LoadText(*engine, PauseScene(false));
        EXPECT_FLOAT_EQ(engine->Time().Speed(), 1.0f) << "loaded at " << before;
    }
}

namespace {
// The label starts as "?", so a shown "0" proves that the component wrote it.
std::string GameOverScene() {
    return SceneJson(R"(
  {"name": "Click", "components": [{"type": "AudioSource", "clip": "click"}]},
  {"name": "CoinLabel", "components": [{"type": "TextLabel", "text": "?"}]},
  {"name": "GameOver", "components": [{"type": "GameOverHome", "ClickAudio": "Click", "GameOverCoinCount": "CoinLabel"}]},
  {"name": "HomeButton", "components": [{"type": "Button", "onPress": ["GameOver:GameOverHome.GameOverHomeButton"]}]})");
}
}  // namespace

TEST(GameOverHome, ShowsTheCoinTotal) {
    // The text keeps a fraction (2.5) but adds no trailing zeros to whole numbers (30). The large
    // total guards against exponent form: default stream formatting would turn 1234567 into
    // 1.23457e+06.
    struct Case {
        float coins;  // < 0: no key
        const char* shown;
    } cases[] = {{-1, "0"}, {30, "30"}, {2.5f, "2.5"}, {1234567, "1234567"}};
    for (const Case& c : cases) {
        auto engine = MakeGameEngine();
        if (c.coins >= 0) engine->Store().SetFloat(SaveKeys::kCoins, c.coins);
        Scene& scene = LoadText(*engine, GameOverScene());
        EXPECT_EQ(ComponentOn<TextLabel>(scene, "CoinLabel").text, c.shown) << c.coins;
    }
}

TEST(GameOverHome, TheButtonClicksAndGoesHomeLeavingTheSpeed) {
    auto engine = MakeGameEngine();
    LoadText(*engine, GameOverScene());
    // Emptying the list makes front() the first sound after the press, not one left from loading.
    engine->PlayedSounds().clear();
    // A speed other than 1 is needed here, since a reset to full speed would otherwise go
    // unnoticed.
    engine->Time().SetSpeed(0.75f);
    engine->QueuePressByName("HomeButton");
    engine->RunFrame(1.0 / 60.0);
    ASSERT_FALSE(engine->PlayedSounds().empty());
    EXPECT_EQ(engine->PlayedSounds().front().clip, "click") << "the click comes first";
    // The press, the click and the change of scene all fit in the single frame above. A null scene
    // must end the test, because the next line dereferences it.
    ASSERT_NE(engine->ActiveScene(), nullptr);
    EXPECT_EQ(engine->ActiveScene()->Name(), "Home");
    EXPECT_FLOAT_EQ(engine->Time().Speed(), 0.75f);
}

TEST(SoundSwitch, TheJumpPadAndPortalSoundsFollowTheSoundSwitch) {
    struct Case {
        int sfx;
        bool muted;
    } cases[] = {{0, false}, {1, true}};
    for (const Case& c : cases) {
        auto engine = MakeGameEngine();
        // Stored before the load, as the mute flags are checked without running a frame.
        engine->Store().SetInt("Sfx", c.sfx);
        ASSERT_TRUE(engine->LoadSceneNow(2));
        Scene& s = *engine->ActiveScene();
        for (const char* id : {"JumpPadSound", "PortalSound"}) {
            SceneObject* o = s.FindByFileId(id);
            ASSERT_NE(o, nullptr) << id;
            EXPECT_EQ(o->Get<AudioSource>()->mute, c.muted) << id << " with Sfx " << c.sfx;
        }
    }
}

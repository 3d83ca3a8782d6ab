// Vibrations: asked for at a burst, a jump pad and the flag, played only while the player's
// "Vibration" setting is on (a missing key is on), and switched from the settings screen.

#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "app/InputScript.h"
#include "app/LevelOpener.h"
#include "app/ReplayRunner.h"
#include "engine/core/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "frontend/Haptics.h"
#include "tests/menus/HomeScene.h"

namespace {
const std::filesystem::path kContent = BALLGAME_TEST_DIR "/../content";
}

TEST(Haptics, ABurstVibratesWhileTheSettingIsOn) {
    struct Case {
        int setting;  // -1: not stored
        int played;
    } cases[] = {{-1, 1}, {1, 1}, {0, 0}};
    for (const Case& c : cases) {
        auto engine = CreateGame(kContent, std::make_unique<KeyValueStore>());
        if (c.setting >= 0) engine->Store().SetInt("Vibration", c.setting);
        std::string error;
        // Level 5 without a jump bursts on its first spike.
        ASSERT_TRUE(OpenLevelFromHome(*engine, 5, ShortestOpening(5), error)) << error;
        Haptics haptics(false);
        int played = 0;
        for (int i = 0; i < 60 * 8; ++i) {
            engine->RunFrame(1.0 / 60.0);
            played += haptics.PlayPending(*engine);
        }
        EXPECT_EQ(played, c.played) << "setting " << c.setting;
        EXPECT_TRUE(engine->Vibrations().empty());
    }
}

TEST(Haptics, TheFlagAndTheJumpPadsVibrate) {
    // Level 10's three-star run crosses pads and ends at the flag.
    std::string error;
    std::optional<InputScript> replay =
        InputScript::Read((kContent / "replays" / "level10.txt").string(), error);
    ASSERT_TRUE(replay) << error;
    auto engine = CreateGame(kContent, std::make_unique<KeyValueStore>());
    Haptics haptics(false);
    int played = 0;
    PlayReplay(*engine, *replay, 10, replay->LastFrame() + 600,
               [&](long) { played += haptics.PlayPending(*engine); });
    engine->RunFrame(1.0 / 60.0);
    played += haptics.PlayPending(*engine);
    EXPECT_GE(played, 3) << "pads and the flag";
}

TEST(Haptics, TheSettingsScreenSwitchesVibrationOffAndOn) {
    HomeScene home;
    home.Press("SettingsButton");
    EXPECT_TRUE(home.Shown("VibrationOnButton"));
    home.Press("VibrationOnButton");
    EXPECT_EQ(home.store().GetInt("Vibration", 1), 0);
    EXPECT_TRUE(home.Shown("VibrationOffButton"));
    home.Press("VibrationOffButton");
    EXPECT_EQ(home.store().GetInt("Vibration", 1), 1);
}

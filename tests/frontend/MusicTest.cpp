// The music: composed themes of at least thirty seconds that differ from each other, the theme a
// scene gets (menus at Home, a level's by its world), quieter under the pause screen, silent after
// the completion jingle and while the player's "Music" setting is off.

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "app/GameSetup.h"
#include "app/LevelOpener.h"
#include "engine/core/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "frontend/MusicDirector.h"
#include "frontend/audio/MusicComposer.h"

// Checks the samples of every theme by themselves, then takes a MusicDirector through a running
// game and reads the cue returned by each Update. The second test is one continuous story: silence
// after the jingle lasts until another scene is loaded, and the Music setting is switched off last
// because nothing turns it on again.
TEST(Music, EveryThemeIsALoopOfHalfAMinuteOrMoreAndTheyDiffer) {
    ASSERT_GE(MusicThemes().size(), 3u);
    std::set<std::vector<std::int16_t>> seen;
    for (const std::string& theme : MusicThemes()) {
        EXPECT_GE(MusicLoopSeconds(theme), 30.0f) << theme;
        std::vector<std::int16_t> samples = ComposeMusic(theme, 8000);
        // At 8000 samples a second a loop of 30 seconds has 240000 samples, and the allowed
        // difference of 8 is a thousandth of a second.
        EXPECT_NEAR(samples.size(), MusicLoopSeconds(theme) * 8000, 8) << theme;
        double energy = 0;
        // Summed as a double, since 240000 samples near full volume would overflow a 32-bit int.
        for (std::int16_t s : samples) energy += std::abs(s);
        EXPECT_GT(energy / samples.size(), 300) << theme << " is heard";
        // Insertion fails only for a sequence equal in every sample, so this catches exact copies
        // and not mere likeness.
        EXPECT_TRUE(seen.insert(samples).second) << theme << " sounds like another";
        EXPECT_EQ(samples, ComposeMusic(theme, 8000)) << theme << " is the same every time";
    }
    EXPECT_TRUE(ComposeMusic("no_such_theme", 8000).empty());
}

TEST(Music, TheSceneChoosesTheThemeAndPauseJingleAndSettingQuietIt) {
    auto engine = CreateGame(BALLGAME_TEST_DIR "/../content", std::make_unique<KeyValueStore>());
    MusicDirector director;
    engine->LoadSceneNow("Home");
    EXPECT_EQ(director.Update(*engine, false).theme, "menu");
    std::string error;
    ASSERT_TRUE(OpenLevelFromHome(*engine, 1, ShortestOpening(1), error)) << error;
    // Kept so that the paused volume can be compared with it.
    MusicCue playing = director.Update(*engine, false);
    EXPECT_EQ(playing.theme, MusicDirector::ThemeForScenery("meadow"));
    engine->Time().SetSpeed(0);
    EXPECT_LT(director.Update(*engine, false).volume, playing.volume) << "ducked while paused";
    engine->Time().SetSpeed(1);
    EXPECT_TRUE(director.Update(*engine, true).theme.empty()) << "the jingle stops it";
    EXPECT_TRUE(director.Update(*engine, false).theme.empty()) << "until the next scene";
    engine->LoadSceneNow(1);
    EXPECT_FALSE(director.Update(*engine, false).theme.empty());
    engine->Store().SetInt("Music", 0);
    EXPECT_TRUE(director.Update(*engine, false).theme.empty()) << "switched off";
    EXPECT_EQ(MusicDirector::ThemeForScenery("manor"), "night");
    EXPECT_EQ(MusicDirector::ThemeForScenery("works"), "drive");
}

// The settings screen: the sound switch and its reach into the levels, the death count, and a
// stored switch value that means nothing.

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioSource.h"
#include "level_run/SaveKeys.h"
#include "tests/menus/HomeScene.h"

namespace {
// Gives a seed that sets the switch on top of PastFirstRun's values. The number is captured by
// value, since the returned function runs after this call has ended.
StoreSeed WithSfx(int sfx) {
    return [sfx](KeyValueStore& s) {
        PastFirstRun(s);
        s.SetInt(SaveKeys::kSfx, sfx);
    };
}

// Serves as both the expected row in the table below and the reading taken from the scene, so the
// two are compared field by field.
struct SoundState {
    bool onShown, offShown, clickMuted;
};

SoundState Sound(HomeScene& home) {
    return {home.Object("SfxOnButton").IsShown(), home.Object("SfxOffButton").IsShown(),
            home.Get<AudioSource>("Click").mute};
}
}  // namespace

// Covers the two values with a meaning and one without. A stored 2 must be treated neither as 1
// nor as a damaged value to reset: sound stays on and the store still holds 2.
TEST(Settings, TheSoundSwitchFollowsTheStore) {
    struct Case {
        const char* what;
        StoreSeed seed;
        SoundState state;
        int stored;  // in every frame
    } cases[] = {
        {"fresh store: sound on", PastFirstRun, {true, false, false}, 0},
        {"0: sound on", WithSfx(0), {true, false, false}, 0},
        {"1: muted", WithSfx(1), {false, true, true}, 1},
        {"2: means nothing, the scene's state stands", WithSfx(2), {true, false, false}, 2},
    };
    for (const Case& c : cases) {
        HomeScene home(c.seed);
        home.Press("SettingsButton");
        // Several frames pass before the reading, so a frame hook that wrote the switch back to
        // the store would show up as a changed value.
        home.Frames(3);
        SoundState s = Sound(home);
        EXPECT_EQ(s.onShown, c.state.onShown) << c.what;
        EXPECT_EQ(s.offShown, c.state.offShown) << c.what;
        EXPECT_EQ(s.clickMuted, c.state.clickMuted) << c.what;
        EXPECT_EQ(home.Get<AudioSource>("ShopSelect").mute, c.state.clickMuted)
            << c.what << ": the shop's sound goes with the click";
        EXPECT_EQ(home.store().GetInt(SaveKeys::kSfx), c.stored) << c.what;
        // A missing key can read as 0, so the number alone would not prove that a fresh store has
        // been given the key.
        EXPECT_TRUE(home.store().HasKey(SaveKeys::kSfx)) << c.what;
    }
}

TEST(Settings, SwitchingSoundOffAndOnAgain) {
    HomeScene home;
    home.Press("SettingsButton");
    // Taking the plays also clears them. This drops the click of the settings button, so that the
    // 1 expected next belongs to the switch alone.
    home.TakePlays("click");

    home.Press("SfxOnButton");
    EXPECT_EQ(home.TakePlays("click"), 1) << "the switch clicks before it mutes";
    // The store is checked before a frame runs and the mute after one: the press itself must save
    // the value.
    EXPECT_EQ(home.store().GetInt(SaveKeys::kSfx), 1);
    home.Frames(1);
    EXPECT_TRUE(home.Get<AudioSource>("Click").mute);
    EXPECT_TRUE(home.Shown("SfxOffButton"));
    EXPECT_FALSE(home.Shown("SfxOnButton"));
    home.Press("BackButton");
    EXPECT_EQ(home.TakePlays("click"), 0) << "muted clicks are not heard";

    home.Press("SettingsButton");
    home.Press("SfxOffButton");
    // Nothing has taken plays since the back button, so this 0 covers reopening the settings as
    // well as the switch.
    EXPECT_EQ(home.TakePlays("click"), 0) << "switching sound on makes no sound";
    EXPECT_EQ(home.store().GetInt(SaveKeys::kSfx), 0);
    home.Frames(1);
    EXPECT_FALSE(home.Get<AudioSource>("Click").mute);
    EXPECT_TRUE(home.Shown("SfxOnButton"));
}

// The levels read "Sfx" in their start hooks; the home wallet is the same component as a level's
// ball wallet, so a fresh home scene shows what a level loaded next would do with the switch.
TEST(Settings, TheSwitchReachesTheScenesLoadedAfterIt) {
    HomeScene home;
    home.Press("SettingsButton");
    home.Press("SfxOnButton");
    home.Frames(1);
    // No frame is run between the reload and the checks, so a mute applied by a frame hook would
    // come too late.
    home.Reload();
    EXPECT_TRUE(home.Get<AudioSource>("CoinPickup").mute) << "muted from its start hook";
    EXPECT_TRUE(home.Get<AudioSource>("Click").mute);
}

TEST(Settings, TheDeathCountIsShownAsAWholeNumber) {
    struct Case {
        float deaths;
        // False leaves the key out, so the first row tests a store with no death count.
        bool stored;
        const char* shown;
    } cases[] = {{0, false, "0"}, {3, true, "3"}, {1234, true, "1234"}};
    for (const Case& c : cases) {
        HomeScene home([&](KeyValueStore& s) {
            PastFirstRun(s);
            if (c.stored) s.SetFloat(SaveKeys::kDeaths, c.deaths);
        });
        // Read before the settings are opened, so the text must be filled at load and not by the
        // button.
        EXPECT_EQ(home.Text("StatsDeaths"), c.shown) << "at start";
        home.Press("SettingsButton");
        EXPECT_EQ(home.Text("StatsDeaths"), c.shown);
    }
}

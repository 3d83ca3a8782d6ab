// The two graphics modes: what each sets on the post-processing profile, the borders of both
// screens, the first-run next button, and the stored mode being applied again on every load.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level_run/SaveKeys.h"
#include "tests/menus/HomeScene.h"

namespace {
// Presses the mode buttons on a home scene and checks what changes: the engine's post-processing
// profile, the stored choice and the border colours. ExpectEffects and ExpectBorders do the
// comparing, while MakeUnusual spoils the profile after the load and before the frame or press
// under test, so that an expected value is not there by chance. The profile is reached through the
// engine and not through a scene, and a mode set at home is expected to hold in a level too.
const Color kChosen = Rgba32(255, 255, 255, 255).ToColor();
const Color kNotChosen = Rgba32(255, 255, 255, 42).ToColor();

struct Effects {
    bool bloomActive, vignetteActive, aberrationActive;
    float bloom, vignette, aberration;
};

// Bloom is expected off here only because MakeUnusual switches it off and this mode sets just its
// intensity, to 10; the settings test starts from an untouched profile and expects it on.
const Effects kGraphics{false, true, true, 10.0f, 0.17f, 0.2f};

void ExpectEffects(const PostProfile& p, const Effects& want, const std::string& what) {
    EXPECT_EQ(p.bloom.active, want.bloomActive) << what << ": bloom's switch is never touched";
    EXPECT_EQ(p.vignette.active, want.vignetteActive) << what;
    EXPECT_EQ(p.chromaticAberration.active, want.aberrationActive) << what;
    EXPECT_FLOAT_EQ(p.bloom.intensity, want.bloom) << what;
    EXPECT_FLOAT_EQ(p.vignette.intensity, want.vignette) << what;
    EXPECT_FLOAT_EQ(p.chromaticAberration.intensity, want.aberration) << what;
}

// A profile unlike both modes, so that whatever a mode leaves alone shows as left alone.
void MakeUnusual(PostProfile& p) {
    p.bloom = {false, 1.0f};
    p.vignette = {true, 0.5f};
    p.chromaticAberration = {true, 0.9f};
}

// The screen name is a prefix: "Settings" reads SettingsGraphicsBorder and
// SettingsPerformanceBorder. One border must be lit and the other faded, so a mode that lights its
// own border without dimming the other fails.
void ExpectBorders(HomeScene& home, const std::string& screen, bool graphicsChosen,
                   const std::string& what) {
    EXPECT_EQ(home.ImageColour(screen + "GraphicsBorder"), graphicsChosen ? kChosen : kNotChosen)
        << what;
    EXPECT_EQ(home.ImageColour(screen + "PerformanceBorder"), graphicsChosen ? kNotChosen : kChosen)
        << what;
}
}  // namespace

TEST(GraphicsMode, TheChoicesSetTheEffectsAndLightTheirBorders) {
    struct Case {
        std::vector<const char*> presses;
        // Better performance sets bloom to 7.5 and switches the other two off without changing
        // their intensities. Pressed first, it leaves MakeUnusual's 0.5 and 0.9; pressed after
        // better graphics, it leaves that mode's 0.17 and 0.2.
        Effects effects;
        int stored;
    } cases[] = {
        {{"BetterGraphics"}, kGraphics, 1},
        {{"BetterPerformance"}, {false, false, false, 7.5f, 0.5f, 0.9f}, 0},
        {{"BetterGraphics", "BetterPerformance"}, {false, false, false, 7.5f, 0.17f, 0.2f}, 0},
        {{"BetterPerformance", "BetterGraphics"}, kGraphics, 1},
    };
    for (const Case& c : cases) {
        // The empty seed keeps the store fresh, so the first-run screen with these buttons is
        // showing; the default seed would skip it.
        HomeScene home([](KeyValueStore&) {});
        MakeUnusual(home.engine().Profile());
        EXPECT_EQ(home.ImageColour("FirstRunGraphicsBorder"), kNotChosen) << "no choice yet";
        EXPECT_EQ(home.ImageColour("FirstRunPerformanceBorder"), kNotChosen) << "no choice yet";
        std::string what;
        for (const char* p : c.presses) {
            home.Press(p);
            what += std::string(" ") + p;
        }
        EXPECT_EQ(home.TakePlays("click"), static_cast<int>(c.presses.size())) << what;
        ExpectEffects(home.engine().Profile(), c.effects, what);
        EXPECT_EQ(home.store().GetInt(SaveKeys::kGraphicsSelected), c.stored) << what;
        ExpectBorders(home, "FirstRun", c.stored == 1, what);
        ExpectBorders(home, "Settings", c.stored == 1, what + " (settings screen)");
    }
}

TEST(GraphicsMode, NextKeepsTheStoredChoiceAndEndsTheFirstRun) {
    struct Case {
        const char* choice;  // nullptr: straight to next
        int stored;
    } cases[] = {{"BetterGraphics", 1}, {"BetterPerformance", 0}, {nullptr, 0}};
    for (const Case& c : cases) {
        HomeScene home([](KeyValueStore&) {});
        if (c.choice) home.Press(c.choice);
        home.Press("NextButton");
        home.Frames(1);
        const char* what = c.choice ? c.choice : "no choice";
        EXPECT_EQ(home.store().GetInt(SaveKeys::kGraphicsSelected), c.stored) << what;
        EXPECT_EQ(home.store().GetInt(SaveKeys::kPlayButtonClicked), 1) << what;
        home.Reload();
        EXPECT_TRUE(home.Shown("MainMenuCanvas")) << what;
        // The stored mode is applied again on the first frame after a load, which must not
        // overwrite the choice.
        home.Frames(1);
        EXPECT_EQ(home.store().GetInt(SaveKeys::kGraphicsSelected), c.stored) << what;
    }
}

TEST(GraphicsMode, TheStoredModeIsAppliedOnLoadAndHoldsInEveryScene) {
    HomeScene home([](KeyValueStore& s) {
        PastFirstRun(s);
        s.SetInt(SaveKeys::kGraphicsSelected, 1);
    });
    // Spoiled after the load, so the graphics values expected below have to come from the first
    // frame.
    MakeUnusual(home.engine().Profile());
    home.Frames(1);
    EXPECT_EQ(home.store().GetInt(SaveKeys::kGraphicsSelected), 1) << "stored back as 1, not 0";
    ExpectEffects(home.engine().Profile(), kGraphics, "after the first frame");
    ExpectBorders(home, "Settings", true, "settings screen");
    home.Press("LevelsButton");
    home.Press("Level_1");
    ASSERT_EQ(home.engine().ActiveSceneIndex(), 1);
    ExpectEffects(home.engine().Profile(), kGraphics, "in a level");
}

TEST(GraphicsMode, TheSettingsScreenSwitchesTheModeItShows) {
    HomeScene home;
    home.Press("SettingsButton");
    home.Frames(1);
    ExpectBorders(home, "Settings", false, "fresh store: better performance");
    home.Press("SettingsGraphicsButton");
    home.Frames(1);
    ExpectBorders(home, "Settings", true, "after choosing better graphics");
    ExpectEffects(home.engine().Profile(), {true, true, true, 10.0f, 0.17f, 0.2f}, "settings");
    home.Press("SettingsPerformanceButton");
    home.Frames(1);
    ExpectBorders(home, "Settings", false, "after choosing better performance");
    EXPECT_EQ(home.store().GetInt(SaveKeys::kGraphicsSelected), 0);
}

/*
 * Carries the graphics choice and the first-run flag in two fields that the frame hook writes to
 * the store in every frame. Both must be loaded before that hook first runs: the start hook here
 * loads the flag, PlayButton's start hook the mode. Handlers change only the fields, and the store
 * follows in the next frame hook.
 */
#include "menus/StartingGraphics.h"

#include <cassert>

#include "engine/store/KeyValueStore.h"
#include "level_run/SaveKeys.h"
#include "menus/GraphicsMode.h"
#include "menus/PlayButton.h"

void StartingGraphics::Describe(FieldTable<StartingGraphics>& t) {
    t.Field("EffectsProfile", &StartingGraphics::EffectsProfile);
    t.Field("GraphicsSelected", &StartingGraphics::GraphicsSelected);
    t.Field("PlayButton", &StartingGraphics::Navigator);
    t.Field("GraphicsBorder", &StartingGraphics::GraphicsBorder);
    t.Field("PerformanceBorder", &StartingGraphics::PerformanceBorder);
    t.Field("PlayButtonClicked", &StartingGraphics::PlayButtonClicked);
    t.Handler("BetterGraphics", &StartingGraphics::BetterGraphics);
    t.Handler("BetterPerformance", &StartingGraphics::BetterPerformance);
    t.Handler("NextButton", &StartingGraphics::NextButton);
}

void StartingGraphics::OnStart() {
    // Without this read the frame hook would replace the stored flag with whatever the field held
    // before.
    PlayButtonClicked = Store().GetInt(SaveKeys::kPlayButtonClicked);
}

void StartingGraphics::OnFrame() {
    Store().SetInt(SaveKeys::kGraphicsSelected, GraphicsSelected);
    Store().SetInt(SaveKeys::kPlayButtonClicked, PlayButtonClicked);
}

void StartingGraphics::Choose(int selected) {
    const GraphicsMode* mode = GraphicsMode::Find(selected);
    assert(mode && "the two choice handlers pass a mode that exists");
    Navigator->ClickAudio->Play();
    PostProfile& profile = *EffectsProfile;
    mode->ApplyEffects(profile.Get(EffectKind::Bloom), profile.Get(EffectKind::Vignette),
                       profile.Get(EffectKind::ChromaticAberration));
    GraphicsSelected = selected;
    mode->ApplyBorders(*GraphicsBorder, *PerformanceBorder);
}

void StartingGraphics::NextButton() {
    Navigator->ClickAudio->Play();
    // The stored mode: the choice made on this screen has been stored by the frame hook since.
    GraphicsSelected = Store().GetInt(SaveKeys::kGraphicsSelected);
    // Once the frame hook has stored this 1, PlayButton's start hook opens the home scene on the
    // main menu.
    PlayButtonClicked = 1;
    Navigator->ShowMainMenuAfterFirstRun();
}

/*
 * Each change of state sets the clock's speed and then which of the two objects is shown, so
 * frozen time and the pause screen go together.
 */
#include "level_objects/PauseButton.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/store/KeyValueStore.h"
#include "level_run/SaveKeys.h"
#include "level_run/Sfx.h"

void PauseButton::Describe(FieldTable<PauseButton>& t) {
    t.Field("ResumeCanvas", &PauseButton::ResumeCanvas);
    t.Field("Pausebutton", &PauseButton::Pausebutton);
    t.Field("ClickAudio", &PauseButton::ClickAudio);
    t.Handler("Pause", &PauseButton::Pause);
    t.Handler("Resume", &PauseButton::Resume);
}

void PauseButton::ShowPaused(bool paused) {
    if (paused) {
        ResumeCanvas->Show(true);
        Pausebutton->Show(false);
    } else {
        ResumeCanvas->Show(false);
        Pausebutton->Show(true);
    }
}

void PauseButton::OnStart() {
    ApplySfxSetting(Store().GetInt(SaveKeys::kSfx), *ClickAudio);
    Time().SetSpeed(kRunningScale);
    // Puts both objects in the running state, whichever of them the scene had showing.
    ShowPaused(false);
}

void PauseButton::Pause() {
    Time().SetSpeed(kPausedScale);
    ShowPaused(true);
    ClickAudio->Play();
    GetEngine().SaveSoon();  // a paused phone is often put away
}

// A pause taken at a slow-motion speed of 0.75 therefore ends at 1.0.
void PauseButton::Resume() {
    Time().SetSpeed(kRunningScale);
    ShowPaused(false);
    ClickAudio->Play();
}

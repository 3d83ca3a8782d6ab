#include "level_objects/PauseButton.h"

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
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
        ResumeCanvas->SetActive(true);
        Pausebutton->SetActive(false);
    } else {
        ResumeCanvas->SetActive(false);
        Pausebutton->SetActive(true);
    }
}

void PauseButton::OnStart() {
    ApplySfxSetting(Store().GetInt(SaveKeys::kSfx), *ClickAudio);
    Time().SetTimeScale(kRunningScale);
    ShowPaused(false);
}

void PauseButton::Pause() {
    Time().SetTimeScale(kPausedScale);
    ShowPaused(true);
    ClickAudio->Play();
    GetEngine().SaveSoon();  // a paused phone is often put away
}

void PauseButton::Resume() {
    Time().SetTimeScale(kRunningScale);
    ShowPaused(false);
    ClickAudio->Play();
}

#include "menus/Settings.h"

#include "common/FloatText.h"
#include "engine/store/KeyValueStore.h"
#include "level_run/SaveKeys.h"
#include "menus/GraphicsMode.h"

void Settings::Describe(FieldTable<Settings>& t) {
    t.Field("EffectsProfile", &Settings::EffectsProfile);
    t.Field("StatsDeaths", &Settings::StatsDeaths);
    t.Field("ClickAudio", &Settings::ClickAudio);
    t.Field("MutedWithClick", &Settings::MutedWithClick);
    t.Field("SfxOnButton", &Settings::SfxOnButton);
    t.Field("SfxOffButton", &Settings::SfxOffButton);
    t.Field("GraphicsBorder", &Settings::GraphicsBorder);
    t.Field("PerformanceBorder", &Settings::PerformanceBorder);
    t.Handler("OnSfx", &Settings::OnSfx);
    t.Handler("OffSfx", &Settings::OffSfx);
}

void Settings::OnStart() {
    GraphSelected = Store().GetInt(SaveKeys::kGraphicsSelected);
    Sfx = Store().GetInt(SaveKeys::kSfx);
    ShowSoundState();
    ShowDeaths();
    PostProfile& profile = *EffectsProfile;
    bloom_ = &profile.Get(EffectKind::Bloom);
    vignette_ = &profile.Get(EffectKind::Vignette);
    aberration_ = &profile.Get(EffectKind::ChromaticAberration);
}

void Settings::OnFrame() {
    ShowDeaths();
    GraphSelected = Store().GetInt(SaveKeys::kGraphicsSelected);
    // A value that names no mode leaves the borders and the effects alone.
    if (const GraphicsMode* mode = GraphicsMode::Find(GraphSelected)) {
        mode->ApplyBorders(*GraphicsBorder, *PerformanceBorder);
        mode->ApplyEffects(*bloom_, *vignette_, *aberration_);
    }
    Store().SetInt(SaveKeys::kSfx, Sfx);
    Sfx = Store().GetInt(SaveKeys::kSfx);
    ShowSoundState();
}

void Settings::OnSfx() {
    Sfx = SaveKeys::kSfxMuted;
    SfxOnButton->Show(false);
    SfxOffButton->Show(true);
    // The click of switching sound off is still heard; the mute follows in the next frame hook.
    ClickAudio->Play();
}

void Settings::OffSfx() {
    Sfx = SaveKeys::kSfxOn;
    SfxOnButton->Show(true);
    SfxOffButton->Show(false);
}

void Settings::ShowSoundState() {
    // Only 1 and 0 mean anything; any other stored value leaves the switch as the scene made it.
    if (Sfx != SaveKeys::kSfxOn && Sfx != SaveKeys::kSfxMuted) return;
    bool muted = Sfx == SaveKeys::kSfxMuted;
    ClickAudio->mute = muted;
    for (Ref<AudioSource>& source : MutedWithClick) source->mute = muted;
    SfxOnButton->Show(!muted);
    SfxOffButton->Show(muted);
}

void Settings::ShowDeaths() {
    StatsDeaths->text = FloatText(Store().GetFloat(SaveKeys::kDeaths));
}

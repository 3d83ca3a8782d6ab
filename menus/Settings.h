#pragma once
// The settings screen: the sound-effects switch, the death count and the graphics mode in force.
// Its frame hook keeps all three in step with the store: the label follows "Deaths", the effects
// and borders follow "GraphicsSelected", and "Sfx" follows the switch. It is the only writer of
// "Sfx", which every level reads at start to mute its sounds.

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/post/PostProfile.h"
#include "engine/ui/UiElements.h"

class Settings : public Component {
  public:
    Ref<PostProfile> EffectsProfile;
    Ref<TextLabel> StatsDeaths;
    int Sfx = 0;            // 1 muted, 0 on
    int GraphSelected = 0;  // "GraphicsSelected" as last read
    Ref<AudioSource> ClickAudio;
    // Other sounds of the home scene that the switch silences with ClickAudio (the shop's).
    std::vector<Ref<AudioSource>> MutedWithClick;
    Ref<SceneObject> SfxOnButton;
    Ref<SceneObject> SfxOffButton;
    Ref<Image> GraphicsBorder;
    Ref<Image> PerformanceBorder;

    static void Describe(FieldTable<Settings>& t);
    void OnStart() override;
    void OnFrame() override;

    void OnSfx();
    void OffSfx();

  private:
    void ShowSoundState();
    void ShowDeaths();

    PostEffect* bloom_ = nullptr;
    PostEffect* vignette_ = nullptr;
    PostEffect* aberration_ = nullptr;
};

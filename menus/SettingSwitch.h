#pragma once
// An on/off setting of the settings screen kept under its own key (vibration, music): of its two
// buttons the one that tells the current state is shown, and pressing it switches. A key that is
// missing reads as on.

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Ref.h"

class SettingSwitch : public Component {
  public:
    std::string Key;
    Ref<SceneObject> OnButton;   // shown while on; pressing it switches off
    Ref<SceneObject> OffButton;  // shown while off; pressing it switches on
    Ref<AudioSource> ClickAudio;

    static void Describe(FieldTable<SettingSwitch>& t);

    void OnStart() override;
    void SwitchOn();
    void SwitchOff();
    bool IsOn() const;

  private:
    void SetOn(bool on);
    void ShowState();
};

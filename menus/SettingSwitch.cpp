/*
 * Keeps one on/off value in the store and shows the button that matches it. No copy is held here:
 * a press writes the key, plays the click and reads the key back through IsOn.
 */
#include "menus/SettingSwitch.h"

#include "engine/core/SceneObject.h"
#include "engine/store/KeyValueStore.h"

void SettingSwitch::Describe(FieldTable<SettingSwitch>& t) {
    t.Field("Key", &SettingSwitch::Key);
    t.Field("OnButton", &SettingSwitch::OnButton);
    t.Field("OffButton", &SettingSwitch::OffButton);
    t.Field("ClickAudio", &SettingSwitch::ClickAudio);
    t.Handler("SwitchOn", &SettingSwitch::SwitchOn);
    t.Handler("SwitchOff", &SettingSwitch::SwitchOff);
}

void SettingSwitch::OnStart() {
    ShowState();
}

bool SettingSwitch::IsOn() const {
    // Any value but 0 counts as on, though SetOn writes only 1 and 0.
    return Store().GetInt(Key, 1) != 0;
}

void SettingSwitch::SwitchOn() {
    SetOn(true);
}

void SettingSwitch::SwitchOff() {
    SetOn(false);
}

void SettingSwitch::SetOn(bool on) {
    Store().SetInt(Key, on ? 1 : 0);
    ClickAudio->Play();
    ShowState();
}

void SettingSwitch::ShowState() {
    bool on = IsOn();
    OnButton->Show(on);
    OffButton->Show(!on);
}

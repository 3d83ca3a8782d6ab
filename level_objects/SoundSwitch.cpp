/*
 * Reads the stored setting once, then applies it to each listed source, skipping empty references.
 */
#include "level_objects/SoundSwitch.h"

#include "engine/store/KeyValueStore.h"
#include "level_run/Sfx.h"

void SoundSwitch::OnStart() {
    int sfx = Store().GetInt(SaveKeys::kSfx);
    for (const Ref<AudioSource>& s : Sources)
        if (s) ApplySfxSetting(sfx, *s);
}

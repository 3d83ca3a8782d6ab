#pragma once
// Applies the sound switch to an audio source: 0 unmutes, 1 mutes, and any other stored value
// leaves the source as the scene made it.

#include "engine/audio/AudioSource.h"
#include "level_run/SaveKeys.h"

inline void ApplySfxSetting(int sfx, AudioSource& source) {
    if (sfx == SaveKeys::kSfxOn) source.mute = false;
    if (sfx == SaveKeys::kSfxMuted) source.mute = true;
}

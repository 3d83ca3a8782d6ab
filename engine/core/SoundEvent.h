#pragma once
#include <string>

// One play of an audio source, for the back end to mix.
struct SoundEvent {
    std::string clip;
    float volume = 1.0f;
};

/*
 * Empties the engine's list of vibrations and sends each to the first haptic device and to the
 * open gamepads, counting them even where no device can play.
 */
#include "frontend/Haptics.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/store/KeyValueStore.h"

Haptics::Haptics(bool devices) {
    if (!devices || SDL_NumHaptics() < 1) return;
    vibrator_ = SDL_HapticOpen(0);
    if (vibrator_ && SDL_HapticRumbleInit(vibrator_) != 0) {
        SDL_HapticClose(vibrator_);
        vibrator_ = nullptr;
    }
}

Haptics::~Haptics() {
    if (vibrator_) SDL_HapticClose(vibrator_);
}

int Haptics::PlayPending(Engine& engine) {
    std::vector<Vibration>& pending = engine.Vibrations();
    int played = 0;
    if (engine.Store().GetInt("Vibration", 1) != 0)
        for (const Vibration& v : pending) {
            Play(v.strength, v.seconds);
            ++played;
        }
    // Emptied with the setting off too, or old vibrations would all play once it is turned on.
    pending.clear();
    return played;
}

void Haptics::Play(float strength, float seconds) {
    float s = std::clamp(strength, 0.0f, 1.0f);
    // At most two seconds: 0.25 s gives 250 ms.
    auto ms = static_cast<Uint32>(std::clamp(seconds, 0.0f, 2.0f) * 1000);
    if (vibrator_) SDL_HapticRumblePlay(vibrator_, s, ms);
    auto level = static_cast<Uint16>(s * 0xFFFF);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (!SDL_IsGameController(i)) continue;
        // Looked up, not opened: a pad that nobody has opened gives null and is passed over.
        SDL_GameController* pad =
            SDL_GameControllerFromInstanceID(SDL_JoystickGetDeviceInstanceID(i));
        if (pad) SDL_GameControllerRumble(pad, level, level, ms);
    }
}

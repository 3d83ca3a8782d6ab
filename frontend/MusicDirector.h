#pragma once
// Decides what music plays: the menus' theme at Home, a level's by its world, nothing while the
// player's "Music" setting is off (a missing key is on). It is quieter while paused, and stops
// at the completion jingle until the next scene. Kept apart from the mixer so it can be tested
// without a sound device.

#include <cstdint>
#include <string>

class Engine;

struct MusicCue {
    std::string theme;  // empty: silence
    float volume = 0;
};

class MusicDirector {
  public:
    // The cue for the engine's current frame; `jingle` says the completion jingle sounded in it.
    MusicCue Update(Engine& engine, bool jingle);

    // The theme for a level's scenery.
    static std::string ThemeForScenery(const std::string& scenery);

  private:
    std::uint64_t sceneLoads_ = ~0ull;
    bool stopped_ = false;
    std::string theme_;  // of the scene last loaded
};

#pragma once
// The game's sound through SDL2_mixer: the clips are synthesised once at start-up in the
// device's own format, and every sound the audio sources played in a frame is started on a free
// channel. Without a sound device (a server, CI) everything here is a quiet no-op.

#include <SDL_mixer.h>

#include <cstdint>
#include <future>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "frontend/MusicDirector.h"

class Engine;

class SoundPlayer {
  public:
    SoundPlayer() = default;
    ~SoundPlayer() { Close(); }
    SoundPlayer(const SoundPlayer&) = delete;
    SoundPlayer& operator=(const SoundPlayer&) = delete;

    // Opens the device and makes the clips. False (the game runs silent) when there is none.
    bool Open();
    void Close();
    bool Audible() const { return open_; }

    // Starts every sound played since the last call and empties the engine's list, heard or not.
    void PlayPending(Engine& engine);
    // While the app is in the background nothing plays.
    void SetPaused(bool paused);

    // Sounds started so far (tests).
    int Started() const { return started_; }
    // The music theme playing ("" for none) and the cue it follows (tests).
    const std::string& MusicPlaying() const { return musicTheme_; }
    const MusicCue& LastCue() const { return cue_; }

  private:
    struct Clip {
        std::vector<Uint8> data;  // owned here: Mix_QuickLoad_RAW only points at it
        Mix_Chunk* chunk = nullptr;
    };
    void MakeClips();
    void Play(const std::string& clip, float volume);
    void FollowMusic(const MusicCue& cue);
    const Clip* MusicClip(const std::string& theme);

    bool open_ = false;
    bool startedAudio_ = false;
    std::unordered_map<std::string, Clip> clips_;
    std::unordered_set<std::string> unknown_;
    int started_ = 0;
    MusicDirector director_;
    MusicCue cue_;
    std::string musicTheme_;
    std::unordered_map<std::string, Clip> music_;  // composed when first played
    // A theme being composed off the main thread (it takes a good part of a second).
    std::string composing_;
    std::future<std::vector<std::int16_t>> composed_;
};

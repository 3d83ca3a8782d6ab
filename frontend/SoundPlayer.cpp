/*
 * Plays the game's sound effects and looping music through SDL_mixer, from clips synthesized in
 * code. Open starts the device and makes the effect clips; after that PlayPending, called
 * regularly, starts the queued effects and steers the music, whose themes are composed on another
 * thread when first wanted. If the device does not open, the game runs on silently. Close waits
 * for that thread and frees the chunks before the device goes.
 */
#include "frontend/SoundPlayer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/Engine.h"
#include "frontend/audio/MusicComposer.h"
#include "frontend/audio/SoundSynth.h"

namespace {
constexpr int kRate = 44100;
constexpr int kChannels = 24;  // a burst of coins must not cut the jump sound off
constexpr int kBufferSamples = 1024;
constexpr int kMusicChannel = 0;  // kept for the music: effects never take it
constexpr int kEffects = 1;       // the group of every other channel

// The clip's mono 16-bit samples in the device's format, rate and channel count.
std::vector<Uint8> ToDeviceFormat(const std::vector<std::int16_t>& samples, int rate, Uint16 format,
                                  int channels) {
    SDL_AudioCVT cvt;
    // The rate is the same on both sides, since the samples are already made at the device's rate;
    // only the sample format and channel count change.
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, rate, format, static_cast<Uint8>(channels), rate) <
        0)
        return {};
    cvt.len = static_cast<int>(samples.size() * sizeof(std::int16_t));
    // SDL converts in place and needs room for the largest size along the way, which is len times
    // len_mult.
    std::vector<Uint8> data(static_cast<std::size_t>(cvt.len) * cvt.len_mult);
    std::memcpy(data.data(), samples.data(), static_cast<std::size_t>(cvt.len));
    cvt.buf = data.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return {};
    data.resize(static_cast<std::size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    return data;
}
}  // namespace

bool SoundPlayer::Open() {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "ballgame: no sound (%s); playing silent\n", SDL_GetError());
        return false;
    }
    startedAudio_ = true;
    if (Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, kBufferSamples) != 0) {
        std::fprintf(stderr, "ballgame: no sound device (%s); playing silent\n", Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        startedAudio_ = false;
        return false;
    }
    open_ = true;
    Mix_AllocateChannels(kChannels);
    // Keeps channel 0 out of automatic picks; the next line puts channels 1 to 23 into the effects
    // group.
    Mix_ReserveChannels(1);
    Mix_GroupChannels(kMusicChannel + 1, kChannels - 1, kEffects);
    MakeClips();
    return true;
}

void SoundPlayer::MakeClips() {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The device may run at other settings than those asked for, so the clips are made to fit what
    // it reports.
    Mix_QuerySpec(&rate, &format, &channels);
    for (const std::string& name : ClipNames()) {
        Clip clip;
        clip.data = ToDeviceFormat(SynthesizeClip(name, rate), rate, format, channels);
        if (clip.data.empty()) continue;
        // The chunk points into clip.data and does not copy it, so the bytes must live as long as
        // the chunk. Moving the clip into the map is fine, as a moved vector keeps its buffer.
        clip.chunk = Mix_QuickLoad_RAW(clip.data.data(), static_cast<Uint32>(clip.data.size()));
        if (clip.chunk) clips_.emplace(name, std::move(clip));
    }
}

void SoundPlayer::Close() {
    if (open_) {
        // Everything stops first, because a playing channel still reads from its chunk.
        Mix_HaltChannel(-1);
        for (auto& [name, clip] : clips_) Mix_FreeChunk(clip.chunk);
        clips_.clear();
        if (composed_.valid()) composed_.wait();
        composing_.clear();
        for (auto& [name, clip] : music_) Mix_FreeChunk(clip.chunk);
        music_.clear();
        musicTheme_.clear();
        Mix_CloseAudio();
        open_ = false;
    }
    if (startedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    startedAudio_ = false;
}

void SoundPlayer::PlayPending(Engine& engine) {
    std::vector<SoundEvent>& sounds = engine.PlayedSounds();
    // Read before the list is cleared, as the director needs to know of the jingle.
    bool jingle = std::any_of(sounds.begin(), sounds.end(),
                              [](const SoundEvent& s) { return s.clip == "level_complete"; });
    if (open_)
        for (const SoundEvent& s : sounds) Play(s.clip, s.volume);
    // Cleared even when silent, or the events would pile up.
    sounds.clear();
    cue_ = director_.Update(engine, jingle);
    FollowMusic(cue_);
}

void SoundPlayer::FollowMusic(const MusicCue& cue) {
    if (!open_) return;
    // musicTheme_ names what is really playing and stays empty until a clip starts, so this branch
    // is tried again on each call while a theme is being composed.
    if (cue.theme != musicTheme_) {
        Mix_HaltChannel(kMusicChannel);
        musicTheme_.clear();
        const Clip* clip = cue.theme.empty() ? nullptr : MusicClip(cue.theme);
        if (clip && Mix_PlayChannel(kMusicChannel, clip->chunk, -1) >= 0) musicTheme_ = cue.theme;
    }
    Mix_Volume(kMusicChannel,
               static_cast<int>(std::lround(std::clamp(cue.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

// The theme's clip once it is composed; until then null, with its composition under way.
const SoundPlayer::Clip* SoundPlayer::MusicClip(const std::string& theme) {
    auto it = music_.find(theme);
    if (it != music_.end()) return &it->second;
    // A change of theme in the middle of a composition blocks here until the old one is done, and
    // its result is dropped.
    if (composing_ != theme) {
        if (composed_.valid()) composed_.wait();  // one at a time; a newer wish waits its turn
        int rate = 0, channels = 0;
        Uint16 format = 0;
        Mix_QuerySpec(&rate, &format, &channels);
        composing_ = theme;
        composed_ =
            std::async(std::launch::async, [theme, rate] { return ComposeMusic(theme, rate); });
        return nullptr;
    }
    // A wait of zero only asks whether the result is there, so the frame is not held up.
    if (composed_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return nullptr;
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    Clip clip;
    clip.data = ToDeviceFormat(composed_.get(), rate, format, channels);
    // get() has emptied the future, so the name must go too, or the next call would ask an invalid
    // future.
    composing_.clear();
    if (clip.data.empty()) return nullptr;
    clip.chunk = Mix_QuickLoad_RAW(clip.data.data(), static_cast<Uint32>(clip.data.size()));
    if (!clip.chunk) return nullptr;
    return &music_.emplace(theme, std::move(clip)).first->second;
}

void SoundPlayer::Play(const std::string& name, float volume) {
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        // insert succeeds only the first time, so each unknown name is reported once.
        if (unknown_.insert(name).second)
            std::fprintf(stderr, "ballgame: no sound clip named '%s'\n", name.c_str());
        return;
    }
    // The volume is set before the start so no sample plays at the last sound's volume; with
    // every channel busy the oldest sound gives way.
    int channel = Mix_GroupAvailable(kEffects);
    if (channel < 0) channel = Mix_GroupOldest(kEffects);
    if (channel < 0) return;
    // Scales 0..1 to the mixer's range, where 0.5 becomes 64 of 128.
    Mix_Volume(channel,
               static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(channel, it->second.chunk, 0) >= 0) ++started_;
}

void SoundPlayer::SetPaused(bool paused) {
    if (!open_) return;
    // Channel -1 stands for all channels, so the music pauses along with the effects.
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

#include "frontend/SoundPlayer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/core/Engine.h"
#include "frontend/audio/SoundSynth.h"

namespace {
constexpr int kRate = 44100;
constexpr int kChannels = 24;  // a burst of coins must not cut the jump sound off
constexpr int kBufferSamples = 1024;

// The clip's mono 16-bit samples in the device's format, rate and channel count.
std::vector<Uint8> ToDeviceFormat(const std::vector<std::int16_t>& samples, int rate, Uint16 format,
                                  int channels) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, rate, format, static_cast<Uint8>(channels), rate) <
        0)
        return {};
    cvt.len = static_cast<int>(samples.size() * sizeof(std::int16_t));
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
    MakeClips();
    return true;
}

void SoundPlayer::MakeClips() {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    for (const std::string& name : ClipNames()) {
        Clip clip;
        clip.data = ToDeviceFormat(SynthesizeClip(name, rate), rate, format, channels);
        if (clip.data.empty()) continue;
        clip.chunk = Mix_QuickLoad_RAW(clip.data.data(), static_cast<Uint32>(clip.data.size()));
        if (clip.chunk) clips_.emplace(name, std::move(clip));
    }
}

void SoundPlayer::Close() {
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [name, clip] : clips_) Mix_FreeChunk(clip.chunk);
        clips_.clear();
        Mix_CloseAudio();
        open_ = false;
    }
    if (startedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    startedAudio_ = false;
}

void SoundPlayer::PlayPending(Engine& engine) {
    std::vector<SoundEvent>& sounds = engine.PlayedSounds();
    if (open_)
        for (const SoundEvent& s : sounds) Play(s.clip, s.volume);
    sounds.clear();
}

void SoundPlayer::Play(const std::string& name, float volume) {
    auto it = clips_.find(name);
    if (it == clips_.end()) {
        if (unknown_.insert(name).second)
            std::fprintf(stderr, "ballgame: no sound clip named '%s'\n", name.c_str());
        return;
    }
    // The volume is set before the start so no sample plays at the last sound's volume; with
    // every channel busy the oldest sound gives way.
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) channel = Mix_GroupOldest(-1);
    if (channel < 0) return;
    Mix_Volume(channel,
               static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(channel, it->second.chunk, 0) >= 0) ++started_;
}

void SoundPlayer::SetPaused(bool paused) {
    if (!open_) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

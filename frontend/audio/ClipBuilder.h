#pragma once
// Mixes tones and filtered noise into a mono clip, then levels it to a fixed peak. The building
// blocks of the game's synthesised sound effects; no audio library involved.

#include <cstdint>
#include <vector>

class ClipBuilder {
  public:
    enum class Wave { Sine, Triangle, Square };

    struct Tone {
        float start = 0;     // seconds into the clip
        float duration = 0;  // seconds, envelope included
        float fromHz = 440;  // pitch at the start, swept exponentially to `toHz`
        float toHz = 440;
        Wave wave = Wave::Sine;
        float gain = 1;
        float attack = 0.005f;   // seconds of fade in
        float release = 0.03f;   // seconds of fade out before the end
        float decay = 0;         // per second: the level falls as exp(-decay * t)
        float vibratoHz = 0;     // pitch wobble...
        float vibratoDepth = 0;  // ...as a fraction of the pitch
        float vibratoDecay = 0;  // per second: a wobble that settles, for springy sounds
    };

    struct Noise {
        float start = 0;
        float duration = 0;
        float fromHz = 2000;  // filter centre at the start, swept exponentially to `toHz`
        float toHz = 2000;
        bool bandPass = false;   // band-pass for whooshes, low-pass for rumbles and bursts
        float resonance = 0.7f;  // 0.1 (sharp) .. 1.4 (broad) filter damping
        float gain = 1;
        float attack = 0.005f;
        float release = 0.03f;
        float decay = 0;
    };

    ClipBuilder(int sampleRate, float seconds, std::uint32_t noiseSeed);

    void Add(const Tone& tone);
    void Add(const Noise& noise);

    // The mix scaled so its loudest sample sits at `peakDb` below full scale, with its first
    // and last milliseconds faded so it starts and ends on silence.
    std::vector<std::int16_t> Finish(float peakDb) const;

  private:
    // The level of an event `t` seconds into it: fade in, decay, fade out to exactly zero.
    static float Envelope(float t, float duration, float attack, float release, float decay);
    std::size_t FirstSample(float start) const;

    int sampleRate_;
    std::vector<float> mix_;
    std::uint32_t noiseState_;
};

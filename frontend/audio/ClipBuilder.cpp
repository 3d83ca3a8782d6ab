/*
 * Synthesises short mono clips in memory. The constructor sizes a silent float buffer, each Add
 * call sums a tone or a filtered noise burst into it, and Finish scales the sum to a chosen peak
 * and converts it to 16-bit samples. Layers may overlap and exceed full scale on the way, since
 * only Finish sets the level. Anything past the end of the buffer is cut off. The noise state runs
 * on from one burst to the next, so the order of noise calls affects the result.
 */
#include "frontend/audio/ClipBuilder.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace {

constexpr double kTwoPi = 6.283185307179586;

// Square and triangle built from a few odd harmonics: bright enough to sound retro, soft
// enough not to alias or buzz at phone volume.
float Sample(ClipBuilder::Wave wave, double phase) {
    switch (wave) {
        case ClipBuilder::Wave::Sine:
            return static_cast<float>(std::sin(phase));
        case ClipBuilder::Wave::Triangle:
            return static_cast<float>(
                (std::sin(phase) - std::sin(3 * phase) / 9.0 + std::sin(5 * phase) / 25.0) * 0.8);
        case ClipBuilder::Wave::Square:
            return static_cast<float>((std::sin(phase) + std::sin(3 * phase) / 3.0 +
                                       std::sin(5 * phase) / 5.0 + std::sin(7 * phase) / 7.0) *
                                      0.75);
    }
    return 0;
}

// Moves by equal ratios, not equal steps, so a glide sounds even to the ear: 200 to 800 Hz is at
// 400 halfway. Both ends must be above zero for the ratio to work.
double Sweep(double from, double to, double fraction) {
    return from * std::pow(to / from, std::clamp(fraction, 0.0, 1.0));
}

}  // namespace

// A zero seed becomes 1 because xorshift never leaves zero. Negative seconds give an empty clip.
ClipBuilder::ClipBuilder(int sampleRate, float seconds, std::uint32_t noiseSeed)
    : sampleRate_(sampleRate),
      mix_(static_cast<std::size_t>(std::max(0.0f, seconds) * static_cast<float>(sampleRate)),
           0.0f),
      noiseState_(noiseSeed ? noiseSeed : 1u) {
    assert(sampleRate > 0 && "a clip needs a positive sample rate");
}

// The ramps are multiplied, so when attack and release overlap in a short sound the level never
// reaches full.
float ClipBuilder::Envelope(float t, float duration, float attack, float release, float decay) {
    if (t < 0 || t >= duration) return 0;
    float in = attack > 0 ? std::min(1.0f, t / attack) : 1.0f;
    float out = release > 0 ? std::min(1.0f, (duration - t) / release) : 1.0f;
    // Smoothstep on both ramps: no corner in the level, so no click.
    in = in * in * (3 - 2 * in);
    out = out * out * (3 - 2 * out);
    return in * out * std::exp(-decay * t);
}

// A negative start begins at sample 0, but the Add loops still measure t from the real start, so
// the sound enters partway through.
std::size_t ClipBuilder::FirstSample(float start) const {
    return static_cast<std::size_t>(std::max(0.0f, start) * static_cast<float>(sampleRate_));
}

void ClipBuilder::Add(const Tone& tone) {
    double phase = 0;
    double dt = 1.0 / sampleRate_;
    for (std::size_t i = FirstSample(tone.start); i < mix_.size(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(sampleRate_) - tone.start;
        if (t >= tone.duration) break;
        double hz = Sweep(tone.fromHz, tone.toHz, t / tone.duration);
        hz *= 1.0 + tone.vibratoDepth * std::exp(-tone.vibratoDecay * t) *
                        std::sin(kTwoPi * tone.vibratoHz * t);
        // Phase is summed sample by sample because the pitch changes; computing it as hz * t would
        // bend the glide away from the intended pitch.
        phase += kTwoPi * hz * dt;
        mix_[i] += tone.gain * Sample(tone.wave, phase) *
                   Envelope(t, tone.duration, tone.attack, tone.release, tone.decay);
    }
}

void ClipBuilder::Add(const Noise& noise) {
    // State-variable filter over white noise from a fixed-seed xorshift: the same clip on
    // every run.
    float low = 0, band = 0;
    for (std::size_t i = FirstSample(noise.start); i < mix_.size(); ++i) {
        float t = static_cast<float>(i) / static_cast<float>(sampleRate_) - noise.start;
        if (t >= noise.duration) break;
        noiseState_ ^= noiseState_ << 13;
        noiseState_ ^= noiseState_ >> 17;
        noiseState_ ^= noiseState_ << 5;
        float white = static_cast<float>(noiseState_) / 2147483648.0f - 1.0f;
        double hz = Sweep(noise.fromHz, noise.toHz, t / noise.duration);
        // The cap at a sixth of the sample rate keeps this coefficient at or below 2 * sin(pi / 6)
        // = 1, where the filter stays stable.
        float f = static_cast<float>(
            2.0 * std::sin(kTwoPi * 0.5 * std::min(hz, sampleRate_ / 6.0) / sampleRate_));
        low += f * band;
        // The resonance value acts as damping: a smaller one lets the band ring more.
        float high = white - low - noise.resonance * band;
        band += f * high;
        float out = noise.bandPass ? band : low;
        mix_[i] += noise.gain * out *
                   Envelope(t, noise.duration, noise.attack, noise.release, noise.decay);
    }
}

std::vector<std::int16_t> ClipBuilder::Finish(float peakDb) const {
    float peak = 0;
    for (float s : mix_) peak = std::max(peak, std::fabs(s));
    // Decibels to a linear factor: -6 gives about 0.5. A silent clip gets 0, which avoids dividing
    // by zero.
    float scale = peak > 0 ? std::pow(10.0f, peakDb / 20.0f) / peak : 0.0f;
    // About a millisecond, 45 samples at 44100 Hz, at each end so that a cut-off sound doesn't
    // click. Half the clip is the limit, so the fades never overlap.
    std::size_t fade = std::min(mix_.size() / 2, static_cast<std::size_t>(sampleRate_ / 1000 + 1));
    std::vector<std::int16_t> out(mix_.size());
    for (std::size_t i = 0; i < mix_.size(); ++i) {
        float edge = 1.0f;
        if (i < fade) edge = static_cast<float>(i) / static_cast<float>(fade);
        if (mix_.size() - 1 - i < fade) {
            edge =
                std::min(edge, static_cast<float>(mix_.size() - 1 - i) / static_cast<float>(fade));
        }
        float v = std::clamp(mix_[i] * scale * edge, -1.0f, 1.0f);
        out[i] = static_cast<std::int16_t>(std::lround(v * 32767.0f));
    }
    return out;
}

/*
 * Builds a sound effect from its name. SynthesizeClip finds the name in kClips, makes a
 * ClipBuilder of that row's length, runs the row's recipe on it and returns the levelled samples.
 * The recipes share no state beyond the builder they are handed, and their times are in seconds
 * from the start of the clip. Their gains only balance the parts of one clip against each other,
 * since Finish scales the whole mix to a fixed peak.
 */
#include "frontend/audio/SoundSynth.h"

#include <iterator>
#include <utility>

#include "frontend/audio/ClipBuilder.h"

namespace {

using Tone = ClipBuilder::Tone;
using Noise = ClipBuilder::Noise;
using Wave = ClipBuilder::Wave;

// Decibels relative to full scale: -3 puts the loudest sample at about 0.71 of the maximum. It
// applies to each clip, so raising every gain in a recipe by the same factor changes nothing.
constexpr float kPeakDb = -3.0f;

// Note pitches used by the jingles.
constexpr float kC5 = 523.25f, kE5 = 659.26f, kG5 = 783.99f, kA4 = 440.0f, kCs5 = 554.37f;
constexpr float kB5 = 987.77f, kC6 = 1046.5f, kD6 = 1174.66f, kE6 = 1318.51f, kG6 = 1567.98f;
constexpr float kC7 = 2093.0f;

// A plucked note: quick attack, natural decay, and a quiet octave on top for sparkle.
void Pluck(ClipBuilder& clip, float start, float length, float hz, Wave wave, float gain) {
    clip.Add(Tone{.start = start,
                  .duration = length,
                  .fromHz = hz,
                  .toHz = hz,
                  .wave = wave,
                  .gain = gain,
                  .attack = 0.004f,
                  .release = 0.05f,
                  .decay = 5.0f});
    // The octave starts with the note but stops at 70% of its length and decays faster, so it
    // colours mainly the onset. After 0.1 s the note is at exp(-0.5), about 0.61 of its level, and
    // the octave at exp(-0.9), about 0.41.
    clip.Add(Tone{.start = start,
                  .duration = length * 0.7f,
                  .fromHz = hz * 2,
                  .toHz = hz * 2,
                  .gain = gain * 0.25f,
                  .attack = 0.004f,
                  .release = 0.04f,
                  .decay = 9.0f});
}

// A quick upward sweep in two layers. The sine runs from 560 to 1520 Hz, exactly twice the
// square's 280 to 760 over the same 0.2 s, so it stays an octave above throughout; change both
// sweeps together to keep that.
void Jump(ClipBuilder& clip) {
    clip.Add(Tone{.duration = 0.2f,
                  .fromHz = 280,
                  .toHz = 760,
                  .wave = Wave::Square,
                  .gain = 0.6f,
                  .attack = 0.006f,
                  .release = 0.07f,
                  .decay = 4.0f});
    clip.Add(Tone{.duration = 0.2f,
                  .fromHz = 560,
                  .toHz = 1520,
                  .gain = 0.25f,
                  .attack = 0.006f,
                  .release = 0.07f,
                  .decay = 6.0f});
}

void Coin(ClipBuilder& clip) {
    clip.Add(Tone{.duration = 0.08f,
                  .fromHz = kB5,
                  .toHz = kB5,
                  .wave = Wave::Square,
                  .gain = 0.5f,
                  .attack = 0.003f,
                  .release = 0.015f});
    // Starts 5 ms before the first note ends at 0.08 s, so the second note fades in under the tail
    // of the first and no gap is heard between them.
    clip.Add(Tone{.start = 0.075f,
                  .duration = 0.3f,
                  .fromHz = kE6,
                  .toHz = kE6,
                  .wave = Wave::Square,
                  .gain = 0.5f,
                  .attack = 0.003f,
                  .release = 0.1f,
                  .decay = 7.0f});
}

void PiggyCoin(ClipBuilder& clip) {
    // Worth more, so it sounds fuller: a rolling arpeggio over a warm low note.
    const float notes[] = {kC6, kE6, kG6, kC7};
    // Notes start at 0, 0.07, 0.14 and 0.21 s. The first three last 0.22 s and so overlap, while
    // the last rings for 0.5 s and ends at 0.71 s, inside the clip's 0.75 s.
    for (int i = 0; i < 4; ++i) {
        float start = 0.07f * static_cast<float>(i);
        Pluck(clip, start, i == 3 ? 0.5f : 0.22f, notes[i], Wave::Triangle, 0.45f);
    }
    // Sits an octave below the arpeggio's first note. The vibrato depth is a fraction of the
    // pitch, so 0.004 moves 523 Hz by only about 2 Hz.
    clip.Add(Tone{.duration = 0.55f,
                  .fromHz = kC5,
                  .toHz = kC5,
                  .wave = Wave::Triangle,
                  .gain = 0.3f,
                  .attack = 0.01f,
                  .release = 0.2f,
                  .decay = 3.0f,
                  .vibratoHz = 6,
                  .vibratoDepth = 0.004f});
}

// A low-pass noise burst closes from 5000 down to 250 Hz while a square tone slides from 420 to 70
// Hz. The noise ends at 0.4 s, which leaves the falling tone alone until 0.65 s.
void Death(ClipBuilder& clip) {
    clip.Add(Noise{.duration = 0.4f,
                   .fromHz = 5000,
                   .toHz = 250,
                   .gain = 1.2f,
                   .attack = 0.003f,
                   .release = 0.15f,
                   .decay = 5.0f});
    clip.Add(Tone{.duration = 0.65f,
                  .fromHz = 420,
                  .toHz = 70,
                  .wave = Wave::Square,
                  .gain = 0.45f,
                  .attack = 0.005f,
                  .release = 0.2f,
                  .decay = 2.5f});
}

void LevelComplete(ClipBuilder& clip) {
    const float run[] = {kC5, kE5, kG5};
    // Notes come every 0.11 s but last 0.16 s, so each runs into the next. The third ends at 0.38
    // s, after the chord has entered at 0.33 s.
    for (int i = 0; i < 3; ++i) {
        Pluck(clip, 0.11f * static_cast<float>(i), 0.16f, run[i], Wave::Square, 0.4f);
    }
    // The closing chord rings with a gentle vibrato.
    for (float hz : {kC6, kG5, kE5}) {
        // The top note is louder so that it leads the chord. Comparing floats with == is exact
        // here, because hz is a copy of the same constant.
        clip.Add(Tone{.start = 0.33f,
                      .duration = 0.75f,
                      .fromHz = hz,
                      .toHz = hz,
                      .wave = Wave::Triangle,
                      .gain = hz == kC6 ? 0.45f : 0.25f,
                      .attack = 0.01f,
                      .release = 0.3f,
                      .decay = 1.5f,
                      .vibratoHz = 5.5f,
                      .vibratoDepth = 0.006f});
    }
}

// Climbs an A major triad through two octaves, one note every 0.06 s, each bending up by 3% as it
// sounds. The last note is held for 0.3 s and ends at 0.6 s, just within the clip's 0.62 s.
void PowerUp(ClipBuilder& clip) {
    const float notes[] = {kA4, kCs5, kE5, kA4 * 2, kCs5 * 2, kE5 * 2};
    for (int i = 0; i < 6; ++i) {
        clip.Add(Tone{.start = 0.06f * static_cast<float>(i),
                      .duration = i == 5 ? 0.3f : 0.09f,
                      .fromHz = notes[i],
                      .toHz = notes[i] * 1.03f,
                      .wave = Wave::Square,
                      .gain = 0.45f,
                      .attack = 0.004f,
                      .release = 0.03f,
                      .decay = 3.0f,
                      .vibratoHz = 9,
                      .vibratoDepth = 0.012f});
    }
}

// A band of noise and a sine rise together. Neither has a decay, so the long fades alone shape the
// level: the noise swells for 0.25 s, holds for 0.2 s and fades for 0.35 s.
void Portal(ClipBuilder& clip) {
    clip.Add(Noise{.duration = 0.8f,
                   .fromHz = 250,
                   .toHz = 2600,
                   .bandPass = true,
                   .resonance = 0.35f,
                   .gain = 1.0f,
                   .attack = 0.25f,
                   .release = 0.35f});
    clip.Add(Tone{.duration = 0.75f,
                  .fromHz = 220,
                  .toHz = 880,
                  .gain = 0.35f,
                  .attack = 0.2f,
                  .release = 0.3f,
                  .vibratoHz = 7,
                  .vibratoDepth = 0.03f});
}

// The attacks are about a millisecond, well under the 5 ms default, because a slower fade in would
// blunt the click. With a decay of 90 the tone is down to about a sixth after 20 ms, which is also
// when the noise ends.
void Click(ClipBuilder& clip) {
    clip.Add(Tone{.duration = 0.05f,
                  .fromHz = 1900,
                  .toHz = 1200,
                  .gain = 0.7f,
                  .attack = 0.001f,
                  .release = 0.02f,
                  .decay = 90.0f});
    clip.Add(Noise{.duration = 0.02f,
                   .fromHz = 3500,
                   .toHz = 1500,
                   .gain = 0.5f,
                   .attack = 0.0008f,
                   .release = 0.012f});
}

void ShopSelect(ClipBuilder& clip) {
    // Bell-like: a sine with a faint inharmonic partial.
    for (auto [start, hz] : {std::pair{0.0f, kG5}, std::pair{0.1f, kD6}}) {
        clip.Add(Tone{.start = start,
                      .duration = 0.3f,
                      .fromHz = hz,
                      .toHz = hz,
                      .gain = 0.6f,
                      .attack = 0.003f,
                      .release = 0.1f,
                      .decay = 8.0f});
        // A factor of 2.76 is no whole multiple of the note, which gives the metallic colour: 784
        // Hz gets a partial near 2164 Hz. It decays faster than the note, so the strike is bright
        // and the tail plain.
        clip.Add(Tone{.start = start,
                      .duration = 0.2f,
                      .fromHz = hz * 2.76f,
                      .toHz = hz * 2.76f,
                      .gain = 0.15f,
                      .attack = 0.003f,
                      .release = 0.08f,
                      .decay = 14.0f});
    }
}

void JumpPad(ClipBuilder& clip) {
    // A boing: a rising pitch with a wobble that settles as the spring stops.
    clip.Add(Tone{.duration = 0.45f,
                  .fromHz = 160,
                  .toHz = 560,
                  .wave = Wave::Triangle,
                  .gain = 0.7f,
                  .attack = 0.004f,
                  .release = 0.15f,
                  .decay = 3.0f,
                  .vibratoHz = 14,
                  .vibratoDepth = 0.22f,
                  .vibratoDecay = 5.0f});
    // Begins an octave above the main tone but covers the same 3.5-fold rise in 0.3 s instead of
    // 0.45 s, so it pulls ahead. The vibrato settings match the main tone's so that both wobble in
    // step.
    clip.Add(Tone{.duration = 0.3f,
                  .fromHz = 320,
                  .toHz = 1120,
                  .gain = 0.2f,
                  .attack = 0.004f,
                  .release = 0.1f,
                  .decay = 6.0f,
                  .vibratoHz = 14,
                  .vibratoDepth = 0.22f,
                  .vibratoDecay = 5.0f});
}

struct ClipEntry {
    const char* name;
    // Length of the whole clip. It has to reach past the end of the recipe's latest event: the
    // coin's second note ends at 0.375 s, within 0.4 s.
    float seconds;
    void (*build)(ClipBuilder&);
};

// The order matters: a row's index sets both its place in ClipNames and its noise seed. Inserting
// a row in the middle changes the noise in later clips that use it, so append new ones. Names must
// be unique, as the search stops at the first match.
constexpr ClipEntry kClips[] = {
    {"jump", 0.22f, Jump},
    {"coin", 0.4f, Coin},
    {"piggy_coin", 0.75f, PiggyCoin},
    {"death", 0.7f, Death},
    {"level_complete", 1.1f, LevelComplete},
    {"power_up", 0.62f, PowerUp},
    {"portal", 0.82f, Portal},
    {"click", 0.06f, Click},
    {"shop_select", 0.42f, ShopSelect},
    {"jump_pad", 0.48f, JumpPad},
};

}  // namespace

std::vector<std::int16_t> SynthesizeClip(const std::string& clip, int sampleRate) {
    if (sampleRate <= 0) return {};
    for (std::size_t i = 0; i < std::size(kClips); ++i) {
        const ClipEntry& entry = kClips[i];
        if (clip != entry.name) continue;
        // Each clip has its own noise seed, so no two share a noise pattern.
        ClipBuilder builder(sampleRate, entry.seconds, 0x5EED0000u + static_cast<unsigned>(i));
        entry.build(builder);
        return builder.Finish(kPeakDb);
    }
    return {};
}

// The list is built from kClips on the first call and kept for the rest of the run, so the
// returned reference stays valid and the names cannot drift from the table.
const std::vector<std::string>& ClipNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const ClipEntry& e : kClips) all.emplace_back(e.name);
        return all;
    }();
    return names;
}

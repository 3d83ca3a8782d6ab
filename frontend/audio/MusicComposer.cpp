#include "frontend/audio/MusicComposer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "frontend/audio/ClipBuilder.h"

namespace {
using Wave = ClipBuilder::Wave;

// A theme: a key, a tempo and a four-chord progression played over sixteen bars, the second
// eight with a new tune over the same chords, so nothing repeats for the whole loop.
struct Theme {
    const char* name;
    float bpm;
    float rootHz;               // the key's tonic, for the bass an octave below
    std::array<int, 7> scale;   // semitones of the scale's degrees
    std::array<int, 4> chords;  // scale degree (0-6) each chord is built on
    Wave lead;
    float leadGain;
    float busy;  // share of eighth notes the tune plays
    bool drums;
    std::uint32_t seed;
};

constexpr std::array<int, 7> kMajor = {0, 2, 4, 5, 7, 9, 11};
constexpr std::array<int, 7> kMinor = {0, 2, 3, 5, 7, 8, 10};

// Menus: easy and warm. Bright: the sunny worlds. Night: the dark and spooky ones. Drive: mills,
// peaks and storms.
constexpr Theme kThemes[] = {
    {"menu", 96, 261.63f, kMajor, {0, 5, 3, 4}, Wave::Triangle, 0.30f, 0.45f, false, 11},
    {"bright", 120, 293.66f, kMajor, {0, 4, 5, 3}, Wave::Square, 0.16f, 0.6f, true, 23},
    {"night", 104, 220.00f, kMinor, {0, 5, 2, 6}, Wave::Triangle, 0.28f, 0.5f, true, 37},
    {"drive", 126, 246.94f, kMinor, {0, 6, 5, 6}, Wave::Square, 0.14f, 0.7f, true, 53},
};

constexpr int kBars = 16;
constexpr int kBeatsPerBar = 4;

float Semitones(float hz, int steps) {
    return hz * std::pow(2.0f, static_cast<float>(steps) / 12.0f);
}

// The pitch of scale degree `degree` (any integer; 7 is the octave) in the theme's key.
float DegreeHz(const Theme& t, int degree) {
    int octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
    int within = degree - octave * 7;
    return Semitones(t.rootHz, t.scale[static_cast<std::size_t>(within)] + 12 * octave);
}

std::uint32_t Next(std::uint32_t& state) {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
}

void Chords(ClipBuilder& b, const Theme& t, float beat) {
    for (int bar = 0; bar < kBars; ++bar) {
        int root = t.chords[static_cast<std::size_t>(bar % 4)];
        float start = bar * kBeatsPerBar * beat;
        // A soft pad of the triad and the bass on the first and third beats.
        for (int k : {0, 2, 4})
            b.Add({start, kBeatsPerBar * beat, DegreeHz(t, root + k), DegreeHz(t, root + k),
                   Wave::Sine, 0.09f, 0.08f, 0.2f});
        for (int beatNo : {0, 2})
            b.Add({start + beatNo * beat, beat * 1.8f, DegreeHz(t, root) / 2, DegreeHz(t, root) / 2,
                   Wave::Triangle, 0.32f, 0.01f, 0.08f, 1.2f});
    }
}

void Tune(ClipBuilder& b, const Theme& t, float beat) {
    std::uint32_t state = t.seed;
    int degree = 7;
    for (int half = 0; half < 2; ++half) {
        state += 0x9E37u * static_cast<std::uint32_t>(half + 1);
        for (int bar = half * 8; bar < half * 8 + 8; ++bar) {
            int root = t.chords[static_cast<std::size_t>(bar % 4)];
            for (int eighth = 0; eighth < 8; ++eighth) {
                if (static_cast<float>(Next(state) % 1000) / 1000.0f > t.busy && eighth != 0)
                    continue;
                // On the beat a chord tone; between, a step from the last note.
                if (eighth % 2 == 0) {
                    int tones[] = {root + 7, root + 9, root + 11};
                    degree = tones[Next(state) % 3];
                } else {
                    degree += static_cast<int>(Next(state) % 3) - 1;
                }
                degree = std::clamp(degree, 4, 14);
                float start = (bar * kBeatsPerBar + eighth * 0.5f) * beat;
                float hz = DegreeHz(t, degree);
                b.Add({start, beat * 0.45f, hz, hz, t.lead, t.leadGain, 0.01f, 0.06f, 2.0f, 5.0f,
                       0.004f});
            }
        }
    }
}

void Drums(ClipBuilder& b, float beat) {
    for (int n = 0; n < kBars * kBeatsPerBar; ++n) {
        float at = n * beat;
        if (n % 2 == 0) b.Add({at, 0.18f, 110, 45, Wave::Sine, 0.5f, 0.002f, 0.05f, 12});
        ClipBuilder::Noise hat;
        hat.start = at + beat / 2;
        hat.duration = 0.05f;
        hat.fromHz = hat.toHz = 8000;
        hat.bandPass = true;
        hat.gain = 0.08f;
        hat.decay = 40;
        b.Add(hat);
        if (n % 4 == 2) {
            ClipBuilder::Noise snare = hat;
            snare.start = at;
            snare.duration = 0.14f;
            snare.fromHz = snare.toHz = 1800;
            snare.gain = 0.16f;
            snare.decay = 18;
            b.Add(snare);
        }
    }
}

const Theme* Find(const std::string& name) {
    for (const Theme& t : kThemes)
        if (name == t.name) return &t;
    return nullptr;
}
}  // namespace

float MusicLoopSeconds(const std::string& theme) {
    const Theme* t = Find(theme);
    return t ? kBars * kBeatsPerBar * 60.0f / t->bpm : 0.0f;
}

std::vector<std::int16_t> ComposeMusic(const std::string& theme, int sampleRate) {
    const Theme* t = Find(theme);
    if (!t || sampleRate <= 0) return {};
    float beat = 60.0f / t->bpm;
    ClipBuilder b(sampleRate, MusicLoopSeconds(theme), t->seed);
    Chords(b, *t, beat);
    Tune(b, *t, beat);
    if (t->drums) Drums(b, beat);
    // Quieter than the effects, which must stay on top of it.
    return b.Finish(-9.0f);
}

const std::vector<std::string>& MusicThemes() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const Theme& t : kThemes) all.emplace_back(t.name);
        return all;
    }();
    return names;
}

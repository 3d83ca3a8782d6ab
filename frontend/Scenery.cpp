/*
 * Turns a scenery name into draw commands placed behind a level. AddScenery finds the name's row
 * in a fixed table, and a Painter made for that one call lays down stars and then the chosen
 * layers, far to near. Profile gives a skyline's height at a point, which Silhouette samples
 * across the screen into a ribbon, while Clouds and Stars place sprites. Nothing random is stored:
 * each choice comes from Hash of a cell number and a seed, so a feature looks the same whenever
 * the camera returns to it.
 */
#include "frontend/Scenery.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "common/MathUtil.h"
#include "engine/post/PostProfile.h"

namespace {
// What a layer's skyline is made of.
enum class Outline : std::uint8_t {
    Hills,
    Peaks,
    Town,
    Battlements,
    Pines,
    Tents,
    CaveTeeth,
    Clouds
};

struct Layer {
    Outline outline;
    float depth;    // the share of the camera's motion the layer follows: 0 fixed, 1 the world's
    // May be negative, which sinks the foot below the starting line. Cave teeth ignore it, as they
    // hang from the top of the screen.
    float base;     // units above the ball's starting line where its foot lies
    float height;   // its tallest feature, in units
    float feature;  // the width of one feature (a hill, a house, a tree, a cloud), in units
    Rgba32 hue;     // the colour the sky is mixed toward for it
    float mix;      // how far toward the hue
    // Gives layers with the same outline different shapes; changing it redraws that layer's whole
    // skyline.
    int seed;
};

struct SceneryEntry {
    const char* name;
    std::vector<Layer> layers;  // far to near
};

// The casts keep the low byte of each shift, so 0x8FA9CF becomes 0x8F, 0xA9, 0xCF with full alpha.
constexpr Rgba32 Hex(std::uint32_t rgb) {
    return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
            static_cast<std::uint8_t>(rgb), 255};
}

// The worlds' sceneries. Far layers stay close to the sky; the near ones are darker, yet none
// gets as dark or bright as the ball, hazards and coins, so those keep the eye.
const std::vector<SceneryEntry>& Sceneries() {
    using O = Outline;
    // Built on the first call and not changed afterwards, so pointers into it stay valid. Within a
    // row the depths must rise from first to last, because the order of the layers is also the
    // order of painting.
    static const std::vector<SceneryEntry> all = {
        {"meadow",
         {{O::Peaks, 0.06f, 1.0f, 6.0f, 9.0f, Hex(0x8FA9CF), 0.30f, 1},
          {O::Clouds, 0.12f, 5.0f, 4.0f, 8.0f, Hex(0xFFFFFF), 0.75f, 2},
          {O::Hills, 0.25f, -0.5f, 4.5f, 10.0f, Hex(0x5FA85A), 0.5f, 3}}},
        {"riverside",
         {{O::Hills, 0.08f, 0.5f, 4.5f, 14.0f, Hex(0x7FAEB0), 0.35f, 4},
          {O::Clouds, 0.14f, 5.5f, 3.0f, 8.0f, Hex(0xFFFFFF), 0.7f, 5},
          {O::Pines, 0.3f, -0.5f, 3.0f, 1.6f, Hex(0x3F7A5A), 0.5f, 6}}},
        {"hollow",
         {{O::Hills, 0.07f, 0.5f, 5.0f, 12.0f, Hex(0x5A4E7A), 0.4f, 7},
          {O::Pines, 0.25f, -0.5f, 4.0f, 2.2f, Hex(0x2E2A45), 0.55f, 8}}},
        {"works",
         {{O::Town, 0.07f, 0.5f, 6.0f, 3.5f, Hex(0x7C8296), 0.35f, 9},
          {O::Town, 0.22f, -0.5f, 4.0f, 2.6f, Hex(0x585E72), 0.5f, 10}}},
        {"cosmos",
         {{O::Clouds, 0.05f, 2.0f, 6.0f, 16.0f, Hex(0xB58CE0), 0.35f, 11},
          {O::Peaks, 0.15f, -1.0f, 3.0f, 7.0f, Hex(0x3C3560), 0.5f, 12}}},
        {"garden",
         {{O::Hills, 0.07f, 0.5f, 4.5f, 12.0f, Hex(0x86B88A), 0.35f, 13},
          {O::Clouds, 0.13f, 5.0f, 3.5f, 8.0f, Hex(0xFFFFFF), 0.7f, 14},
          {O::Hills, 0.28f, -0.5f, 2.2f, 3.0f, Hex(0x4E8E58), 0.5f, 15}}},
        {"honey",
         {{O::Hills, 0.07f, 0.5f, 5.0f, 15.0f, Hex(0xE0B060), 0.35f, 16},
          {O::Clouds, 0.13f, 5.0f, 3.0f, 8.0f, Hex(0xFFF6E0), 0.7f, 17},
          {O::Hills, 0.26f, -0.5f, 2.5f, 6.0f, Hex(0xC08A3A), 0.45f, 18}}},
        {"embers",
         {{O::Peaks, 0.07f, 0.5f, 6.5f, 10.0f, Hex(0x6A2E2E), 0.45f, 19},
          {O::Hills, 0.24f, -0.5f, 2.8f, 7.0f, Hex(0x3A2228), 0.55f, 20}}},
        {"fairground",
         {{O::Hills, 0.07f, 0.5f, 4.0f, 14.0f, Hex(0x8EB27E), 0.35f, 21},
          {O::Clouds, 0.13f, 5.5f, 3.0f, 8.0f, Hex(0xFFFFFF), 0.7f, 22},
          {O::Tents, 0.26f, -0.5f, 3.5f, 4.5f, Hex(0xB0607A), 0.4f, 23}}},
        {"caves",
         {{O::CaveTeeth, 0.1f, 0.0f, 2.5f, 1.8f, Hex(0x4A2A24), 0.55f, 24},
          {O::Hills, 0.22f, -0.5f, 3.0f, 5.0f, Hex(0x3A2020), 0.55f, 25}}},
        {"skies",
         {{O::Clouds, 0.06f, 1.0f, 6.0f, 10.0f, Hex(0xFFFFFF), 0.55f, 26},
          {O::Clouds, 0.2f, -2.5f, 3.0f, 8.0f, Hex(0xFFFFFF), 0.8f, 27}}},
        {"night",
         {{O::Peaks, 0.06f, 0.5f, 6.0f, 11.0f, Hex(0x3A4A70), 0.4f, 28},
          {O::Hills, 0.24f, -0.5f, 2.8f, 9.0f, Hex(0x243048), 0.55f, 29}}},
        {"crossroads",
         {{O::Hills, 0.07f, 0.5f, 4.0f, 13.0f, Hex(0x9AAE84), 0.35f, 30},
          {O::Clouds, 0.13f, 5.5f, 3.0f, 8.0f, Hex(0xFFFFFF), 0.7f, 31},
          {O::Town, 0.26f, -0.5f, 3.2f, 2.4f, Hex(0x7A6A66), 0.45f, 32}}},
        {"peaks",
         {{O::Peaks, 0.05f, 1.0f, 8.0f, 9.0f, Hex(0xC8D6EA), 0.45f, 33},
          {O::Clouds, 0.12f, 4.0f, 3.0f, 8.0f, Hex(0xFFFFFF), 0.7f, 34},
          {O::Peaks, 0.22f, -0.5f, 4.0f, 5.0f, Hex(0x8C9CB8), 0.5f, 35}}},
        {"storm",
         {{O::Clouds, 0.08f, 4.0f, 4.0f, 11.0f, Hex(0x8A90A0), 0.6f, 36},
          {O::Hills, 0.25f, -0.5f, 3.0f, 10.0f, Hex(0x4E7050), 0.5f, 37}}},
        {"manor",
         {{O::Pines, 0.07f, 0.5f, 4.5f, 2.6f, Hex(0x3E3458), 0.4f, 38},
          {O::Battlements, 0.22f, -0.5f, 5.0f, 9.0f, Hex(0x2E2840), 0.55f, 39}}},
        {"citadel",
         {{O::Peaks, 0.06f, 0.5f, 6.5f, 10.0f, Hex(0x4A4E78), 0.4f, 40},
          {O::Battlements, 0.22f, -0.5f, 4.5f, 10.0f, Hex(0x2C2C44), 0.55f, 41}}},
        {"finale",
         {{O::Peaks, 0.05f, 1.0f, 7.0f, 10.0f, Hex(0xA89CC8), 0.35f, 42},
          {O::Clouds, 0.12f, 5.0f, 3.5f, 8.0f, Hex(0xFFFFFF), 0.65f, 43},
          {O::Hills, 0.25f, -0.5f, 3.0f, 9.0f, Hex(0x5C7A68), 0.45f, 44}}},
    };
    return all;
}

// Compares exactly, case included, and gives null for an unknown name.
const SceneryEntry* Find(const std::string& name) {
    for (const SceneryEntry& e : Sceneries())
        if (name == e.name) return &e;
    return nullptr;
}

// A repeatable random number in 0..1 for cell i of a layer.
float Hash(int i, int seed) {
    // Done in unsigned arithmetic, so negative cells and overflowing products wrap in a defined
    // way.
    std::uint32_t h = static_cast<std::uint32_t>(i) * 0x9E3779B1u ^
                      static_cast<std::uint32_t>(seed) * 0x85EBCA77u;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    // Keeps 24 bits, which a float holds exactly, so the result can be 0 but stays below 1: at
    // most 16777215 / 16777216.
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0x1000000);
}

// Smooth value noise in 0..1.
float Noise(float v, int seed) {
    // Floor, unlike a plain cast, rounds down for negative v too, so t stays in 0..1 left of the
    // origin: -0.25 gives cell -1 and t 0.75.
    float cell = std::floor(v);
    float t = v - cell;
    int i = static_cast<int>(cell);
    // The easing curve is flat at both ends, so neighbouring cells join without a kink: t 0.25
    // becomes 0.0625 * 2.5 = 0.156, while 0.5 stays 0.5.
    return Lerp(Hash(i, seed), Hash(i + 1, seed), t * t * (3 - 2 * t));
}

// A triangle over one cell: 0 at both ends and 1 in the middle, so 0.25 gives 0.5.
float Tooth(float frac) {
    return 1 - std::fabs(2 * frac - 1);
}

// The layer's height at v (in features), 0..1 of its height.
float Profile(Outline outline, float v, int seed) {
    float cell = std::floor(v);
    float frac = v - cell;
    int i = static_cast<int>(cell);
    switch (outline) {
        case Outline::Hills:
            // One broad wave and two finer ones, each with its own seed so they don't line up. The
            // weights add up to 1, which keeps the sum in 0..1.
            return 0.6f * Noise(v * 0.5f, seed) + 0.3f * Noise(v * 1.3f, seed + 1) +
                   0.1f * Noise(v * 3.1f, seed + 2);
        case Outline::Peaks: {
            float h = 0.05f;
            // A peak spills into the cells beside its own, so both neighbours are tested and the
            // highest slope wins. Farther cells can't matter: their peaks are at least 1.2
            // features away, where a slope of 1.5 has already dropped by 1.8.
            for (int j = i - 1; j <= i + 1; ++j) {
                float at = static_cast<float>(j) + 0.2f + 0.6f * Hash(j, seed);
                float top = 0.45f + 0.55f * Hash(j, seed + 99);
                h = std::max(h, top - std::fabs(v - at) * 1.5f);
            }
            // The fine noise roughens the rock and could lift a full-height peak past 1, hence the
            // cap.
            return std::min(1.0f, h + 0.05f * Noise(v * 7.0f, seed + 3));
        }
        case Outline::Town: {
            // One building to a cell, with a flat roof 0.3 to 0.9 high.
            float h = 0.3f + 0.6f * Hash(i, seed);
            // A little under half of the buildings get a chimney near their left side.
            if (Hash(i, seed + 7) > 0.55f && frac > 0.15f && frac < 0.3f) h += 0.3f;
            // The last 7 percent of the cell drops to 0.6 of the height, which parts neighbours: a
            // building of 0.5 ends in a gap 0.3 high.
            return frac > 0.93f ? h * 0.6f : h;
        }
        case Outline::Battlements: {
            float crenel = std::fmod(v * 14.0f, 1.0f) < 0.5f ? 0.05f : 0.0f;
            // A tower stands in every second cell, a quarter of a cell wide. The test for even
            // cells also holds for negative ones.
            if (i % 2 == 0 && frac > 0.35f && frac < 0.6f) {
                // The pointed roof covers only the middle of the tower, from 0.4 to 0.55 of the
                // cell, and the crenels give way to it there.
                float roof = frac > 0.4f && frac < 0.55f ? 0.25f * Tooth((frac - 0.4f) / 0.15f) : 0;
                return 0.8f + roof + (roof > 0 ? 0 : crenel);
            }
            return 0.4f + crenel;
        }
        case Outline::Pines: {
            float t = Tooth(frac);
            // The factor runs between 0.75 and 1 three times on each side of the tree, which makes
            // three tiers of branches.
            float tiers = 0.75f + 0.25f * Tooth(std::fmod(t * 3.0f, 1.0f));
            // The 0.12 keeps low growth between the trees, and with the 0.88 it holds the sum to 1
            // at most.
            return 0.12f + (0.45f + 0.55f * Hash(i, seed)) * t * tiers * 0.88f;
        }
        case Outline::Tents: {
            float roof = 0.5f + 0.3f * Hash(i, seed);
            float t = Tooth(frac);
            float pole = std::fabs(frac - 0.5f) < 0.02f ? 0.15f : 0.0f;
            // The outer 8 percent on each side is low ground between tents. A roof of 0.6 stands
            // at 0.6 + 0.15 = 0.75 in the middle, where the pole shows.
            return frac < 0.08f || frac > 0.92f ? 0.1f
                                                : std::min(1.0f, roof * (0.55f + 0.45f * t) + pole);
        }
        case Outline::CaveTeeth:
            // The power makes the teeth thin towards their tips: halfway up the triangle, 0.5
            // becomes about 0.33.
            return std::pow(Tooth(frac), 1.6f) * (0.35f + 0.65f * Hash(i, seed));
        case Outline::Clouds:
            // Clouds are placed as sprites by the painter and have no skyline to sample.
            return 0;
    }
    return 0;
}

// Weighted as the eye sees brightness, green most; the weights add up to 1, so white gives 1.
float Luminance(Color c) {
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

// The layer's colour on this sky: the sky mixed toward the layer's hue, the hue dimmed as the
// sky darkens so that night silhouettes stay darker than a night sky.
Color LayerColour(const Layer& l, Color sky) {
    Color hue = l.hue.ToColor();
    // A sky of luminance 0.1 leaves 0.4 of the hue, and from 0.7 up the hue is undimmed. The floor
    // of 0.3 keeps some colour under a black sky.
    float dim = std::clamp(0.3f + Luminance(sky), 0.3f, 1.0f);
    hue = {hue.r * dim, hue.g * dim, hue.b * dim, 1};
    Color c = Lerp(sky, hue, l.mix);
    c.a = 1;
    return c;
}

// Paints for one view and one sky. It holds references to the view and the draw list, so it must
// not outlive either.
class Painter {
  public:
    Painter(const WorldView& view, Color sky, DrawList& out)
        : view_(view), sky_(sky), out_(out), ppu_(view.PixelsPerUnit()) {
        // The camera sits 3 units above the ball's start (the template places it so).
        groundY_ = view.ToScreen({view.centre.x, view.centre.y - 3}).y;
    }

    void Paint(const Layer& l) {
        if (l.outline == Outline::Clouds) {
            Clouds(l);
        } else {
            Silhouette(l);
        }
    }

    void Stars() {
        // Stars fade in as the sky darkens: none from a luminance of 0.35 up, half strength at
        // 0.25, full at 0.15 and below.
        float dark = std::clamp((0.35f - Luminance(sky_)) / 0.2f, 0.0f, 1.0f);
        if (dark <= 0) return;
        constexpr float kCell = 70;  // pixels
        // The star grid follows 0.02 of the camera's motion. After 150 pixels of scroll the first
        // cell is number 2 and the shift is 10, so that cell starts 10 pixels left of the screen.
        float shift = std::fmod(view_.centre.x * 0.02f * ppu_, kCell);
        // Two spare columns make up for the rounding down and for the part shifted off the left
        // edge.
        int columns = static_cast<int>(view_.pixels.x / kCell) + 2;
        int rows = static_cast<int>(groundY_ / kCell) + 1;
        int first = static_cast<int>(std::floor(view_.centre.x * 0.02f * ppu_ / kCell));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                // The key belongs to the grid cell, not to the screen column, so a star keeps its
                // size, place and brightness while it scrolls. The factor 131 keeps keys distinct
                // for up to 131 rows.
                int key = (first + c) * 131 + r;
                if (Hash(key, 501) < 0.45f) continue;
                float size = 2 + 3 * Hash(key, 502);
                Color col{1, 1, 0.92f, dark * (0.45f + 0.55f * Hash(key, 503))};
                Sprite(&kStar,
                       {c * kCell - shift + kCell * Hash(key, 504),
                        r * kCell + kCell * Hash(key, 505)},
                       {size, size}, col);
            }
    }

  private:
    // The layer's skyline as a strip from its top down to the bottom of the screen (or, for
    // cave teeth, from the top of the screen down to the teeth's tips).
    void Silhouette(const Layer& l) {
        constexpr float kStep = 3;  // pixels between samples: steps of a town stay crisp
        Color colour = LayerColour(l, sky_);
        // The free edge, a skyline or the tips of cave teeth, is a quarter closer to the sky than
        // the rest.
        Color haze = Lerp(colour, sky_, 0.25f);
        float foot = groundY_ - l.base * ppu_;
        bool hanging = l.outline == Outline::CaveTeeth;
        DrawCommand& c = out_.scenery.emplace_back();
        c.kind = DrawKind::Ribbon;
        // The ribbon is a slice of the vertex list shared by the frame, so its start is noted
        // before any vertex goes in and its count taken after the last.
        c.first = static_cast<int>(out_.vertices.size());
        // The extra sample closes the strip at the right edge: a width of 1280 gives 428 samples,
        // the last one clamped from 1281 back to 1280.
        int samples = static_cast<int>(std::ceil(view_.pixels.x / kStep)) + 1;
        for (int s = 0; s < samples; ++s) {
            float x = std::min(s * kStep, view_.pixels.x);
            // The place in the layer's own units. At depth 0.25 a camera that moves 4 units slides
            // the layer by 1.
            float u = view_.centre.x * l.depth + (x - view_.pixels.x / 2) / ppu_;
            float h = l.height * Profile(l.outline, u / l.feature, l.seed) * ppu_;
            if (hanging) {
                out_.vertices.push_back({{x, 0}, colour});
                out_.vertices.push_back({{x, h}, haze});
            } else {
                out_.vertices.push_back({{x, foot - h}, haze});
                // Reaches the bottom of the screen even when the foot lies above it, and follows
                // the foot when that lies lower, so the strip does not turn over.
                out_.vertices.push_back({{x, std::max(view_.pixels.y, foot)}, colour});
            }
        }
        c.count = static_cast<int>(out_.vertices.size()) - c.first;
    }

    void Clouds(const Layer& l) {
        Color colour = LayerColour(l, sky_);
        colour.a = 0.85f;
        float left = view_.centre.x * l.depth - view_.pixels.x / 2 / ppu_;
        float right = left + view_.pixels.x / ppu_;
        // Looks one cell beyond each side, because a cloud can stick out of its cell: its centre
        // lies at 0.2 to 0.8 and its half width is up to 0.275 of a feature.
        for (int k = static_cast<int>(std::floor(left / l.feature)) - 1;
             k <= static_cast<int>(std::ceil(right / l.feature)); ++k) {
            if (Hash(k, l.seed) < 0.3f) continue;
            float width = l.feature * (0.3f + 0.25f * Hash(k, l.seed + 1));
            float u = (k + 0.2f + 0.6f * Hash(k, l.seed + 2)) * l.feature;
            float up = l.base + l.height * Hash(k, l.seed + 3);
            // Takes off the same share of the camera's motion that was added to find the left
            // edge, which brings the cloud back to screen pixels.
            Vec2 at{view_.pixels.x / 2 + (u - view_.centre.x * l.depth) * ppu_,
                    groundY_ - up * ppu_};
            Sprite(&kCloud, at, Vec2{width, width * 0.42f} * ppu_, colour);
        }
    }

    void Sprite(const std::string* shape, Vec2 at, Vec2 size, Color colour) {
        DrawCommand& c = out_.scenery.emplace_back();
        c.shape = shape;
        c.centre = at;
        c.size = size;
        c.color = colour;
    }

    // Static because the draw commands keep the addresses of these strings after the painter is
    // gone.
    static inline const std::string kCloud = "cloud", kStar = "circle";

    const WorldView& view_;
    Color sky_;
    DrawList& out_;
    float ppu_;
    float groundY_ = 0;
};
}  // namespace

void AddScenery(const std::string& name, const WorldView& view, Color sky, int maxLayers,
                DrawList& out) {
    const SceneryEntry* entry = name.empty() ? nullptr : Find(name);
    if (!entry || maxLayers <= 0) return;
    Painter painter(view, sky, out);
    // Stars go in first, to lie behind the layers, and are left out when only one layer is
    // allowed.
    if (maxLayers >= 2) painter.Stars();
    int count = static_cast<int>(entry->layers.size());
    // Skips from the far end: with 3 layers and a limit of 1 only index 2, the nearest, is
    // painted.
    for (int i = std::max(0, count - maxLayers); i < count; ++i) painter.Paint(entry->layers[i]);
}

bool SceneryExists(const std::string& name) {
    return Find(name) != nullptr;
}

int SceneryLayersFor(const PostProfile& profile) {
    return profile.bloom.active ? DrawList::kAllSceneryLayers : 1;
}

#include "frontend/art/TerrainShapes.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "frontend/art/ArtStyle.h"

using ArtStyle::Centre;
using ArtStyle::kPi;
using ArtStyle::Scatter;

namespace {

// The region under (or over) the curve y = height(x), as a distance: the vertical gap corrected
// by the slope, exact enough for smooth edges.
Sdf Wave(std::function<float(float)> height, bool below, const PaintCanvas& canvas) {
    float dx = canvas.Pixel() * 0.5f;
    float sign = below ? 1.0f : -1.0f;
    return Sdf(
        [height = std::move(height), dx, sign](Vec2 p) {
            float slope = (height(p.x + dx) - height(p.x - dx)) / (2 * dx);
            return sign * (height(p.x) - p.y) / std::sqrt(1.0f + std::min(slope * slope, 16.0f));
        },
        {0, 0, canvas.Width(), canvas.Height()});
}

// Number of repeats of a feature of about `size` units across the width; a whole number so
// that the pattern meets itself at the tile edges.
float Repeats(const PaintCanvas& canvas, float size) {
    return std::max(1.0f, std::round(canvas.Width() / size));
}

// Calls `draw` at x and at x shifted one tile width either way, so detail cut by a tile edge
// continues on the next tile.
void Wrapped(const PaintCanvas& canvas, float x, const std::function<void(float)>& draw) {
    for (float shift : {-canvas.Width(), 0.0f, canvas.Width()}) draw(x + shift);
}

void GroundPebbles(PaintCanvas& canvas, float top) {
    float w = canvas.Width(), h = canvas.Height();
    int count = static_cast<int>(w * h * 16.0f);
    for (int i = 0; i < count; ++i) {
        float x = Scatter(1, i) * w;
        float y = top + 0.08f + Scatter(2, i) * std::max(0.0f, h - top - 0.12f);
        float r = 0.018f + 0.028f * Scatter(3, i);
        Wrapped(canvas, x, [&](float at) {
            canvas.Fill(Sdf::Ellipse({at, y}, r * 1.35f, r), ArtColor::Grey(0.4f, 0.5f));
            canvas.Fill(Sdf::Ellipse({at - r * 0.35f, y - r * 0.35f}, r * 0.55f, r * 0.3f),
                        ArtColor::Grey(0.78f, 0.45f));
        });
    }
}

void GrassBlades(PaintCanvas& canvas, float top) {
    int count = static_cast<int>(canvas.Width() * 9.0f);
    for (int i = 0; i < count; ++i) {
        float x = Scatter(4, i) * canvas.Width();
        float y = 0.05f + Scatter(5, i) * (top - 0.09f);
        float lean = (Scatter(6, i) - 0.5f) * 0.03f;
        Wrapped(canvas, x, [&](float at) {
            canvas.Fill(Sdf::Capsule({at, y}, {at + lean, y + 0.045f}, 0.008f),
                        ArtColor::Grey(0.78f, 0.7f));
        });
    }
}

// The surface of the lava: two waves of whole repeats so the tile edges meet.
std::function<float(float)> LavaSurface(const PaintCanvas& canvas) {
    float k = Repeats(canvas, 0.5f);
    float w = canvas.Width();
    return [k, w](float x) {
        float t = 2 * kPi * k * x / w;
        return 0.17f + 0.035f * std::sin(t) + 0.015f * std::sin(2 * t + 1.3f);
    };
}

void LavaBubbles(PaintCanvas& canvas, const std::function<float(float)>& surface) {
    float w = canvas.Width(), h = canvas.Height();
    int count = static_cast<int>(w * h * 7.0f);
    for (int i = 0; i < count; ++i) {
        float x = Scatter(11, i) * w;
        float y = surface(x) + 0.14f + Scatter(12, i) * std::max(0.0f, h - 0.34f);
        float r = 0.025f + 0.04f * Scatter(13, i);
        Wrapped(canvas, x, [&](float at) {
            Sdf bubble = Sdf::Circle({at, y}, r);
            canvas.Fill(bubble, ArtColor::Hex(0xFF9A2E, 0.75f));
            canvas.Fill(bubble.Offset(-0.006f).Outline(0.012f), ArtColor::Hex(0xFFE07A, 0.9f));
            canvas.Fill(Sdf::Circle({at - r * 0.35f, y - r * 0.35f}, r * 0.25f),
                        ArtColor::Hex(0xFFF6D0, 0.9f));
        });
    }
    // Domes breaking through the surface.
    int domes = static_cast<int>(Repeats(canvas, 0.5f));
    for (int i = 0; i < domes; ++i) {
        float x =
            (static_cast<float>(i) + 0.3f + 0.4f * Scatter(14, i)) * w / static_cast<float>(domes);
        float r = 0.04f + 0.025f * Scatter(15, i);
        Wrapped(canvas, x, [&](float at) {
            Sdf dome = Sdf::Circle({at, surface(x) + 0.01f}, r);
            canvas.Fill(dome, ArtColor::Hex(0xFFC23A));
            canvas.Fill(dome.Offset(-0.006f).Outline(0.012f), ArtColor::Hex(0xFFF0A0));
        });
    }
}

}  // namespace

void DrawGround(PaintCanvas& canvas) {
    float w = canvas.Width(), h = canvas.Height();
    canvas.Fill(Sdf::Box(Centre(canvas), Vec2{w, h} * 0.5f),
                Paint::Linear({0, 0.2f}, ArtColor::Grey(0.6f), {0, std::max(h, 1.0f)},
                              ArtColor::Grey(0.47f)));
    float top = 0.2f;
    GroundPebbles(canvas, top);
    // Grass hangs over the soil in rounded tufts, with a soft shadow under them.
    float k = Repeats(canvas, 0.25f);
    auto tufts = [top, k, w](float x) {
        return top + 0.06f * std::fabs(std::sin(kPi * k * x / w));
    };
    canvas.Fill(Wave([tufts](float x) { return tufts(x) + 0.04f; }, false, canvas),
                ArtColor::Grey(0.3f, 0.55f), 0.03f);
    canvas.Fill(Wave(tufts, false, canvas), Paint::Linear({0, 0}, ArtColor::Grey(1.0f),
                                                          {0, top + 0.06f}, ArtColor::Grey(0.84f)));
    GrassBlades(canvas, top);
}

void DrawSpike(PaintCanvas& canvas) {
    float w = canvas.Width(), h = canvas.Height();
    Sdf spike = Sdf::RoundedPolygon({{0, h}, {w * 0.5f, 0}, {w, h}}, 0.03f);
    canvas.Fill(spike, ArtStyle::TintLine());
    Sdf face = spike.Offset(-ArtStyle::kLine);
    canvas.Fill(face, Paint::Linear({0, 0}, ArtColor::Grey(1.0f), {0, h}, ArtColor::Grey(0.86f)));
    // The right flank turned from the light.
    canvas.Fill(face.Intersect(Sdf::Box({w * 0.75f, h * 0.5f}, {w * 0.25f, h})),
                Paint::Linear({0, 0}, ArtColor::Grey(0.72f), {0, h}, ArtColor::Grey(0.6f)));
    // A glint down the lit edge.
    canvas.Fill(Sdf::Capsule({w * 0.44f, h * 0.2f}, {w * 0.2f, h * 0.8f}, 0.018f),
                ArtColor::Grey(1.0f, 0.8f));
}

void DrawLava(PaintCanvas& canvas) {
    auto surface = LavaSurface(canvas);
    Sdf lava = Wave(surface, true, canvas);
    float h = canvas.Height();
    canvas.Fill(lava.Offset(0.05f), ArtColor::Hex(0xFF7A1A, 0.45f), 0.12f);
    canvas.Fill(lava, Paint([h](Vec2 p) {
                    float t = std::clamp((p.y - 0.15f) / std::max(h - 0.15f, 0.1f), 0.0f, 1.0f);
                    return t < 0.4f ? ArtColor::Mix(ArtColor::Hex(0xFF8A1C),
                                                    ArtColor::Hex(0xF0481C), t / 0.4f)
                                    : ArtColor::Mix(ArtColor::Hex(0xF0481C),
                                                    ArtColor::Hex(0xB3121E), (t - 0.4f) / 0.6f);
                }));
    // Darker cooling patches deep down.
    float w = canvas.Width();
    int patches = static_cast<int>(w * h * 4.0f);
    for (int i = 0; i < patches; ++i) {
        float x = Scatter(16, i) * w;
        float y = 0.4f + Scatter(17, i) * std::max(0.0f, h - 0.45f);
        Wrapped(canvas, x, [&](float at) {
            canvas.Fill(Sdf::Ellipse({at, y}, 0.11f, 0.045f), ArtColor::Hex(0x9E0E1A, 0.35f),
                        0.05f);
        });
    }
    // The hot skin along the surface.
    canvas.Fill(lava.Subtract(lava.Offset(-0.045f)), ArtColor::Hex(0xFFD54A));
    canvas.Fill(lava.Subtract(lava.Offset(-0.018f)), ArtColor::Hex(0xFFF3B0));
    LavaBubbles(canvas, surface);
}

void DrawFlag(PaintCanvas& canvas) {
    float w = canvas.Width(), h = canvas.Height();
    ArtColor dark = ArtColor::Hex(0x2A2D36);
    float poleX = 0.07f;
    canvas.Fill(Sdf::Box({poleX, h - 0.035f}, {0.07f, 0.035f}, 0.02f), dark);
    Sdf pole = Sdf::Capsule({poleX, 0.1f}, {poleX, h - 0.05f}, 0.035f);
    ArtStyle::Outlined(canvas, pole,
                       Paint::Linear({poleX - 0.02f, 0}, ArtColor::Hex(0xF2F4F8),
                                     {poleX + 0.02f, 0}, ArtColor::Hex(0x9AA1AE)),
                       dark, 0.022f);
    ArtStyle::Outlined(canvas, Sdf::Circle({poleX, 0.065f}, 0.055f),
                       Paint::Radial({poleX - 0.015f, 0.05f}, 0.06f, ArtColor::Hex(0xFFE680),
                                     ArtColor::Hex(0xF2A516)),
                       dark, 0.022f);
    float x0 = poleX + 0.03f, x1 = w - 0.035f, top = 0.13f;
    float clothW = x1 - x0;
    float clothH = std::min(0.62f * clothW, 0.5f * h);
    // The cloth waves more the further it is from the pole.
    auto wave = [x0, clothW](float x) {
        float u = (x - x0) / clothW;
        return 0.035f * std::sin(2 * kPi * u * 1.1f) * u;
    };
    Sdf flat =
        Sdf::Box({x0 + clothW * 0.5f, top + clothH * 0.5f}, {clothW * 0.5f, clothH * 0.5f}, 0.015f);
    Sdf cloth(
        [flat, wave](Vec2 p) {
            return flat(Vec2{p.x, p.y - wave(p.x)});
        },
        {x0, top - 0.05f, x1, top + clothH + 0.05f});
    canvas.Fill(cloth.Offset(0.022f), dark);
    float cell = clothH / 3.0f;
    float cols = std::max(2.0f, std::round(clothW / cell));
    float cellW = clothW / cols;
    canvas.Fill(cloth, Paint([=](Vec2 p) {
                    float v = p.y - wave(p.x) - top;
                    int cx = static_cast<int>(std::floor((p.x - x0) / cellW));
                    int cy = static_cast<int>(std::floor(v / cell));
                    float shade = 0.9f + 0.1f * std::cos(2 * kPi * (p.x - x0) / clothW * 1.1f);
                    float base = (cx + cy) % 2 == 0 ? 0.97f : 0.2f;
                    float g = base * shade;
                    return ArtColor{g, g, g * 1.03f, 1};
                }));
}

// A puffy cloud of overlapping domes on a flat foot, lit from above; drawn in white for the
// scenery to tint from the sky.
void DrawCloud(PaintCanvas& canvas) {
    float w = canvas.Width(), h = canvas.Height();
    float foot = h * 0.86f;
    Sdf body = Sdf::Box({w * 0.5f, foot - h * 0.14f}, {w * 0.4f, h * 0.14f}, h * 0.14f);
    const float domes[][3] = {
        {0.25f, 0.55f, 0.24f}, {0.45f, 0.42f, 0.34f}, {0.66f, 0.5f, 0.27f}, {0.8f, 0.62f, 0.18f}};
    for (const auto& d : domes) body = body.Union(Sdf::Circle({w * d[0], h * d[1]}, h * d[2]));
    body = body.Intersect(Sdf::Box({w * 0.5f, foot * 0.5f}, {w * 0.5f, foot * 0.5f}));
    canvas.Fill(
        body, Paint::Linear({0, h * 0.15f}, ArtColor::Grey(1.0f), {0, foot}, ArtColor::Grey(0.86f)),
        h * 0.03f);
}

namespace {
// The soil of the non-grass grounds: a shaded body with pebbles, from `top` down.
void Soil(PaintCanvas& canvas, float top) {
    float w = canvas.Width(), h = canvas.Height();
    canvas.Fill(Sdf::Box(Centre(canvas), Vec2{w, h} * 0.5f),
                Paint::Linear({0, top}, ArtColor::Grey(0.62f), {0, std::max(h, 1.0f)},
                              ArtColor::Grey(0.46f)));
    GroundPebbles(canvas, top);
}
}  // namespace

// Dressed stone for towns, mills and castles: courses of blocks with staggered joints under a
// pale coping along the top.
void DrawGroundStone(PaintCanvas& canvas) {
    float w = canvas.Width(), h = canvas.Height();
    canvas.Fill(
        Sdf::Box(Centre(canvas), Vec2{w, h} * 0.5f),
        Paint::Linear({0, 0}, ArtColor::Grey(0.7f), {0, std::max(h, 1.0f)}, ArtColor::Grey(0.5f)));
    constexpr float kCourse = 0.5f, kCoping = 0.14f;
    for (int row = 0; kCoping + row * kCourse < h; ++row) {
        float y = kCoping + row * kCourse;
        canvas.Fill(Sdf::Box({w * 0.5f, y}, {w, 0.012f}), ArtColor::Grey(0.3f, 0.6f));
        float joint = row % 2 == 0 ? 0.0f : w * 0.5f;
        Wrapped(canvas, joint, [&](float at) {
            canvas.Fill(Sdf::Box({at, y + kCourse * 0.5f}, {0.012f, kCourse * 0.5f}),
                        ArtColor::Grey(0.3f, 0.6f));
        });
    }
    canvas.Fill(Sdf::Box({w * 0.5f, kCoping * 0.5f}, {w, kCoping * 0.5f}),
                Paint::Linear({0, 0}, ArtColor::Grey(1.0f), {0, kCoping}, ArtColor::Grey(0.82f)));
}

// Snowy ground for the peaks: a white cap with soft drifts over the soil.
void DrawGroundSnow(PaintCanvas& canvas) {
    float w = canvas.Width();
    Soil(canvas, 0.2f);
    float k = Repeats(canvas, 0.5f);
    auto drift = [k, w](float x) {
        return 0.17f + 0.04f * std::sin(2 * kPi * k * x / w) +
               0.02f * std::sin(4 * kPi * k * x / w + 1);
    };
    canvas.Fill(Wave([drift](float x) { return drift(x) + 0.04f; }, false, canvas),
                ArtColor::Grey(0.35f, 0.45f), 0.03f);
    canvas.Fill(Wave(drift, false, canvas),
                Paint::Linear({0, 0}, ArtColor::Grey(1.0f), {0, 0.2f}, ArtColor::Grey(0.9f)));
}

// Bare rock for caves, embers and space: a cracked crust, lit along its top.
void DrawGroundRock(PaintCanvas& canvas) {
    float w = canvas.Width();
    Soil(canvas, 0.1f);
    float k = Repeats(canvas, 0.35f);
    auto crust = [k, w](float x) {
        return 0.1f + 0.025f * std::fabs(std::sin(kPi * k * x / w)) +
               0.012f * std::sin(6 * kPi * k * x / w);
    };
    canvas.Fill(Wave(crust, false, canvas),
                Paint::Linear({0, 0}, ArtColor::Grey(0.92f), {0, 0.12f}, ArtColor::Grey(0.75f)));
    canvas.Fill(Wave([crust](float x) { return crust(x) + 0.015f; }, false, canvas)
                    .Subtract(Wave(crust, false, canvas)),
                ArtColor::Grey(0.3f, 0.5f));
}

// A solid block: a slab with a bevelled, lit top edge, so it reads as something to land on.
void DrawBlock(PaintCanvas& canvas) {
    float w = canvas.Width(), h = canvas.Height();
    Sdf slab = Sdf::Box(Centre(canvas), Vec2{w, h} * 0.5f - Vec2{0.01f, 0.01f}, 0.06f);
    canvas.Fill(slab, ArtStyle::TintLine());
    Sdf face = slab.Offset(-ArtStyle::kLine);
    canvas.Fill(face, Paint::Linear({0, 0}, ArtColor::Grey(0.9f), {0, h}, ArtColor::Grey(0.62f)));
    canvas.Fill(face.Intersect(Sdf::Box({w * 0.5f, 0.07f}, {w, 0.07f})),
                Paint::Linear({0, 0}, ArtColor::Grey(1.0f), {0, 0.14f}, ArtColor::Grey(0.9f)));
    canvas.Fill(face.Intersect(Sdf::Box({w * 0.5f, h - 0.05f}, {w, 0.05f})),
                ArtColor::Grey(0.45f, 0.6f));
}

/*
 * Turns shapes into pixels. Fill converts pixel centres to drawing units, asks the shape for its
 * distance, makes that a coverage and blends the paint's colour over what earlier calls left, so
 * call order decides what lies on top. PixelRgba8 undoes the premultiplication on reading.
 */
#include "frontend/art/PaintCanvas.h"

#include <algorithm>
#include <cassert>
#include <cmath>

PaintCanvas::PaintCanvas(int pixelWidth, int pixelHeight)
    : pixelWidth_(pixelWidth),
      pixelHeight_(pixelHeight),
      unit_(static_cast<float>(std::min(pixelWidth, pixelHeight))),
      pixels_(static_cast<std::size_t>(pixelWidth) * static_cast<std::size_t>(pixelHeight) * 4,
              0.0f) {
    assert(pixelWidth > 0 && pixelHeight > 0 && "a canvas needs a positive size");
}

void PaintCanvas::Fill(const Sdf& shape, const Paint& paint, float feather) {
    float edge = std::max(1.0f / unit_, feather);
    const ArtRect& b = shape.Bounds();
    // Visit only the pixels the shape's box (plus its soft edge) can reach.
    float pad = edge;
    // The range is clamped to the canvas, so shapes may hang over its edge. The upper limits are
    // exclusive.
    int x0 = std::max(0, static_cast<int>(std::floor((b.minX - pad) * unit_)));
    int y0 = std::max(0, static_cast<int>(std::floor((b.minY - pad) * unit_)));
    int x1 = std::min(pixelWidth_, static_cast<int>(std::ceil((b.maxX + pad) * unit_)));
    int y1 = std::min(pixelHeight_, static_cast<int>(std::ceil((b.maxY + pad) * unit_)));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            Vec2 p{(static_cast<float>(x) + 0.5f) / unit_, (static_cast<float>(y) + 0.5f) / unit_};
            // The ramp is centred on the outline, where coverage is one half. With an edge of 0.1,
            // a point 0.02 outside gets 0.5 - 0.2 = 0.3.
            float coverage = std::clamp(0.5f - shape(p) / edge, 0.0f, 1.0f);
            if (coverage <= 0) continue;
            ArtColor c = paint(p);
            float a = std::clamp(c.a, 0.0f, 1.0f) * coverage;
            float* px = &pixels_[(static_cast<std::size_t>(y) * pixelWidth_ + x) * 4];
            // Source-over blending; the stored channels are already multiplied by alpha, so one
            // factor scales all four.
            float keep = 1.0f - a;
            px[0] = c.r * a + px[0] * keep;
            px[1] = c.g * a + px[1] * keep;
            px[2] = c.b * a + px[2] * keep;
            px[3] = a + px[3] * keep;
        }
    }
}

void PaintCanvas::PixelRgba8(int x, int y, std::uint8_t out[4]) const {
    assert(x >= 0 && y >= 0 && x < pixelWidth_ && y < pixelHeight_ && "pixel outside the canvas");
    const float* px = &pixels_[(static_cast<std::size_t>(y) * pixelWidth_ + x) * 4];
    float a = std::clamp(px[3], 0.0f, 1.0f);
    auto channel = [a](float premultiplied) {
        // A fully transparent pixel has no colour to recover and reads as black.
        float straight = a > 0 ? premultiplied / a : 0.0f;
        return static_cast<std::uint8_t>(std::lround(std::clamp(straight, 0.0f, 1.0f) * 255.0f));
    };
    out[0] = channel(px[0]);
    out[1] = channel(px[1]);
    out[2] = channel(px[2]);
    out[3] = static_cast<std::uint8_t>(std::lround(a * 255.0f));
}

#pragma once
// The look every generated shape shares: outline weight, how outlines and bubbles are built, and
// repeatable scatter for texture detail. Kept in one place so the art stays one consistent set.

#include <cstdint>
#include <numbers>

#include "frontend/art/PaintCanvas.h"

namespace ArtStyle {

// Outline weight in drawing units (the shorter canvas side is 1).
constexpr float kLine = 0.035f;
constexpr float kPi = std::numbers::pi_v<float>;

// Greys used by the shapes the renderer colours by multiplying: the outline and shade levels
// come out as darker tones of the object's colour.
inline ArtColor TintLine() {
    return ArtColor::Grey(0.32f);
}

Vec2 Centre(const PaintCanvas& canvas);

// The shape filled with `fill`, inside an outline of `thickness` laid along its inner edge, so
// the outlined shape covers exactly the shape.
void Outlined(PaintCanvas& canvas, const Sdf& shape, const Paint& fill, const ArtColor& line,
              float thickness = kLine);

// A glossy round bubble of the given colour (power-up style): outline, lit body, shine.
void Bubble(PaintCanvas& canvas, Vec2 centre, float radius, std::uint32_t light, std::uint32_t base,
            std::uint32_t line);

// A small four-pointed sparkle.
Sdf Sparkle(Vec2 centre, float size);

// Repeatable pseudo-random value in [0, 1) for index `i` of stream `seed`: scattered detail
// must look the same on every start.
float Scatter(std::uint32_t seed, std::uint32_t i);

}  // namespace ArtStyle

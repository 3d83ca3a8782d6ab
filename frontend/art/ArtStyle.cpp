/*
 * Supplies the building blocks the shape painters share: outlined fills, glossy bubbles, sparkles
 * and repeatable scatter values. The painting helpers layer fills back to front, so the order of
 * their calls decides what stays visible.
 */
#include "frontend/art/ArtStyle.h"

namespace ArtStyle {

Vec2 Centre(const PaintCanvas& canvas) {
    return {canvas.Width() * 0.5f, canvas.Height() * 0.5f};
}

void Outlined(PaintCanvas& canvas, const Sdf& shape, const Paint& fill, const ArtColor& line,
              float thickness) {
    canvas.Fill(shape, line);
    // The shrunken fill covers all but a rim of the line colour, so a see-through fill would let
    // that colour show through.
    canvas.Fill(shape.Offset(-thickness), fill);
}

void Bubble(PaintCanvas& canvas, Vec2 centre, float radius, std::uint32_t light, std::uint32_t base,
            std::uint32_t line) {
    Sdf ball = Sdf::Circle(centre, radius);
    // The light sits 0.2 radii left of and 0.24 above the centre, since y grows downwards.
    Outlined(canvas, ball,
             Paint::Radial(centre + Vec2{-0.1f, -0.12f} * radius * 2.0f, radius * 1.6f,
                           ArtColor::Hex(light), ArtColor::Hex(base)),
             ArtColor::Hex(line));
    // Soft inner rim, so the bubble reads as round rather than as a flat disc.
    canvas.Fill(ball.Offset(-kLine).Outline(radius * 0.12f), ArtColor::Hex(base, 0.55f),
                radius * 0.1f);
    Sdf shine = Sdf::Ellipse(centre + Vec2{-0.3f, -0.52f} * radius, radius * 0.42f, radius * 0.17f)
                    .Rotate(centre + Vec2{-0.3f, -0.52f} * radius, -0.5f);
    canvas.Fill(shine, ArtColor::Grey(1.0f, 0.75f), radius * 0.06f);
    canvas.Fill(Sdf::Circle(centre + Vec2{0.6f, 0.45f} * radius, radius * 0.07f),
                ArtColor::Grey(1.0f, 0.5f), radius * 0.04f);
}

Sdf Sparkle(Vec2 centre, float size) {
    float w = size * 0.28f;
    // Tips at full size alternate with inner corners at 0.28 of it on both axes, which pinches the
    // outline into four points.
    return Sdf::RoundedPolygon(
        {centre + Vec2{0, -size}, centre + Vec2{w, -w}, centre + Vec2{size, 0}, centre + Vec2{w, w},
         centre + Vec2{0, size}, centre + Vec2{-w, w}, centre + Vec2{-size, 0},
         centre + Vec2{-w, -w}},
        size * 0.05f);
}

float Scatter(std::uint32_t seed, std::uint32_t i) {
    std::uint32_t h = seed * 0x9E3779B9u ^ (i + 0x7F4A7C15u) * 0x85EBCA6Bu;
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    // Only the top 24 bits are used because a float holds them exactly: the largest result is
    // 16777215 / 16777216, still below 1, where a full 32-bit value could round up to 1.
    return static_cast<float>(h >> 8) / 16777216.0f;
}

}  // namespace ArtStyle

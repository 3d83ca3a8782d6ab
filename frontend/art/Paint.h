#pragma once
// What fills a shape: a colour per point, straight (not premultiplied) alpha, channels 0..1.

#include <cstdint>
#include <functional>

#include "common/Vec.h"

struct ArtColor {
    float r = 0, g = 0, b = 0, a = 1;

    static ArtColor Grey(float value, float alpha = 1) { return {value, value, value, alpha}; }
    static ArtColor Hex(std::uint32_t rgb, float alpha = 1);
    ArtColor WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Linear mix, the factor clamped to 0..1.
    static ArtColor Mix(const ArtColor& from, const ArtColor& to, float t);
};

class Paint {
  public:
    using Colouring = std::function<ArtColor(Vec2)>;

    explicit Paint(Colouring colouring) : colouring_(std::move(colouring)) {}
    Paint(const ArtColor& colour) : colouring_([colour](Vec2) { return colour; }) {}  // NOLINT

    ArtColor operator()(Vec2 p) const { return colouring_(p); }

    // From `c0` at point `from` to `c1` at point `to`, constant beyond either end.
    static Paint Linear(Vec2 from, const ArtColor& c0, Vec2 to, const ArtColor& c1);
    // From `c0` at the centre to `c1` at the radius and beyond.
    static Paint Radial(Vec2 centre, float radius, const ArtColor& c0, const ArtColor& c1);

  private:
    Colouring colouring_;
};

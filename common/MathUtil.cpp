/*
 * Limits, blends and bounces values; the vector and colour blends go through the float Lerp, so t
 * never overshoots.
 */
#include "common/MathUtil.h"

#include <cmath>

float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

Vec2 Lerp(Vec2 a, Vec2 b, float t) { return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t)}; }

Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return {Lerp(a.x, b.x, t), Lerp(a.y, b.y, t), Lerp(a.z, b.z, t)};
}

Color Lerp(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

float PingPong(float t, float length) {
    float period = 2.0f * length;
    // Rounding down wraps negative t too: with length 2, t = -1 gives m = 3 and returns 1.
    float m = Clamp(t - std::floor(t / period) * period, 0.0f, period);
    return length - std::fabs(m - length);
}

/*
 * Builds colours and gradients. A gradient captures its inputs by value in a function of the
 * point, so it stays valid after the arguments are gone.
 */
#include "frontend/art/Paint.h"

#include <algorithm>

ArtColor ArtColor::Hex(std::uint32_t rgb, float alpha) {
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
            static_cast<float>((rgb >> 8) & 0xFF) / 255.0f, static_cast<float>(rgb & 0xFF) / 255.0f,
            alpha};
}

ArtColor ArtColor::Mix(const ArtColor& from, const ArtColor& to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

Paint Paint::Linear(Vec2 from, const ArtColor& c0, Vec2 to, const ArtColor& c1) {
    Vec2 axis = to - from;
    float len2 = axis.x * axis.x + axis.y * axis.y;
    return Paint([=](Vec2 p) {
        Vec2 d = p - from;
        // Projects the point onto the axis: from (0,0) to (0,2), the point (5,1) gives 2 / 4 =
        // 0.5. Coinciding ends give `c0` everywhere.
        float t = len2 > 0 ? (d.x * axis.x + d.y * axis.y) / len2 : 0.0f;
        return ArtColor::Mix(c0, c1, t);
    });
}

Paint Paint::Radial(Vec2 centre, float radius, const ArtColor& c0, const ArtColor& c1) {
    return Paint([=](Vec2 p) { return ArtColor::Mix(c0, c1, (p - centre).Length() / radius); });
}

#pragma once
// Colours: Rgba32 is four 8-bit channels as saved and authored; Color is the four floats from 0
// to 1 that sprites, images and cameras hold.

#include <cstdint>

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
};

struct Rgba32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;

    constexpr Rgba32() = default;
    constexpr Rgba32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Rgba32&) const = default;

    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    // Each channel is clamped to 0..1 and rounded to the nearest of the 256 steps.
    static Rgba32 FromColor(Color c);
};

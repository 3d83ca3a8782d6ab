/*
 * Packs float colours into bytes.
 */
#include "common/Color.h"

#include <cmath>

#include "common/MathUtil.h"

namespace {
// Clamping first keeps the cast within 0..255; 0.5 becomes 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f)); }
}  // namespace

Rgba32 Rgba32::FromColor(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

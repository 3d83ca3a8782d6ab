/*
 * Holds the two modes as constant tables and writes a chosen one into the effects and borders it
 * is given. A caller first looks the mode up with Find, checks for nullptr, then applies it. The
 * pointer leads to a file-level constant, so it stays valid and must not be deleted.
 */
#include "menus/GraphicsMode.h"

namespace {
constexpr Rgba32 kChosen{255, 255, 255, 255};
// Alpha 42 of 255 leaves the border of the mode not chosen faint, at about 16% opacity.
constexpr Rgba32 kNotChosen{255, 255, 255, 42};

const GraphicsMode kPerformanceMode{false, 7.5f, std::nullopt, std::nullopt, kNotChosen, kChosen};
const GraphicsMode kGraphicsMode{true, 10.0f, 0.17f, 0.2f, kChosen, kNotChosen};
}  // namespace

const GraphicsMode* GraphicsMode::Find(int selected) {
    if (selected == kBetterGraphics) return &kGraphicsMode;
    if (selected == kBetterPerformance) return &kPerformanceMode;
    return nullptr;
}

void GraphicsMode::ApplyEffects(PostEffect& bloom, PostEffect& vignette,
                                PostEffect& aberration) const {
    vignette.active = effectsActive;
    aberration.active = effectsActive;
    bloom.intensity = bloomIntensity;
    // Switching the effects off keeps their strength, so switching them on again restores it.
    if (vignetteIntensity) vignette.intensity = *vignetteIntensity;
    if (aberrationIntensity) aberration.intensity = *aberrationIntensity;
}

void GraphicsMode::ApplyBorders(Image& graphics, Image& performance) const {
    graphics.color = graphicsBorder.ToColor();
    performance.color = performanceBorder.ToColor();
}

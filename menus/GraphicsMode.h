#pragma once
// The two graphics modes, "GraphicsSelected" 1 (better graphics) and 0 (better performance): the
// post effects each one sets and the look of the two choice borders. Both the first-run screen and
// the settings screen apply them from here, so the two screens cannot drift apart.

#include <optional>

#include "common/Color.h"
#include "engine/post/PostProfile.h"
#include "engine/ui/UiElements.h"

struct GraphicsMode {
    bool effectsActive;                      // vignette and chromatic aberration on or off
    float bloomIntensity;                    // bloom's active flag is never touched
    std::optional<float> vignetteIntensity;  // unset: left as the profile holds it
    std::optional<float> aberrationIntensity;
    Rgba32 graphicsBorder;
    Rgba32 performanceBorder;

    static constexpr int kBetterPerformance = 0;
    static constexpr int kBetterGraphics = 1;
    // The mode stored under that value, or nullptr for a value that names none.
    static const GraphicsMode* Find(int selected);

    void ApplyEffects(PostEffect& bloom, PostEffect& vignette, PostEffect& aberration) const;
    void ApplyBorders(Image& graphics, Image& performance) const;
};

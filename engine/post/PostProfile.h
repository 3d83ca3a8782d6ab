#pragma once
// The post-processing profile that every scene draws with: bloom, vignette and chromatic
// aberration, each with an active flag and an intensity. One profile for the whole app, so a
// mode chosen in the menus shows in every level.

enum class EffectKind { Bloom, Vignette, ChromaticAberration };

struct PostEffect {
    bool active = false;
    float intensity = 0;
};

struct PostProfile {
    PostEffect bloom{true, 7.5f};
    PostEffect vignette{false, 0.17f};
    PostEffect chromaticAberration{false, 0.2f};

    // Fetches an effect's settings by kind.
    PostEffect& Get(EffectKind kind) {
        switch (kind) {
            case EffectKind::Bloom: return bloom;
            case EffectKind::Vignette: return vignette;
            case EffectKind::ChromaticAberration: return chromaticAberration;
        }
        return bloom;
    }
};

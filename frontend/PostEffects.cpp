#include "frontend/PostEffects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {
// The game's bloom intensities are about 7.5 to 10: those give a clear, not blinding, glow.
constexpr float kBloomScale = 12.0f;
// Share of the screen's half size by which the outermost (blue) channel is enlarged per unit
// of intensity: 0.2 shifts it about 3 pixels at the sides of a 1280-wide screen.
constexpr float kAberrationPerIntensity = 0.012f;
// Corner darkness per unit of vignette intensity: 0.17 darkens the corners by about 45 %.
constexpr float kVignettePerIntensity = 2.6f;
constexpr int kVignetteSize = 256;

float Smoothstep(float a, float b, float x) {
    float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

bool Wanted(const PostEffect& e) {
    return e.active && e.intensity > 0;
}

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
}
}  // namespace

float PostEffects::BloomStrength(float intensity) {
    return intensity <= 0 ? 0 : 1 - std::exp(-intensity / kBloomScale);
}
float PostEffects::AberrationScale(float intensity) {
    return std::max(0.0f, intensity) * kAberrationPerIntensity;
}
float PostEffects::VignetteAlpha(float intensity) {
    return std::clamp(intensity * kVignettePerIntensity, 0.0f, 1.0f);
}

void PostEffects::Clear() {
    for (Target* t : {&world_, &glow_, &bright_, &eighth_, &sixteenth_, &thirtySecond_}) {
        if (t->texture) SDL_DestroyTexture(t->texture);
        *t = {};
    }
    if (vignette_) SDL_DestroyTexture(vignette_);
    vignette_ = nullptr;
}

SDL_Texture* PostEffects::Ensure(Target& t, int w, int h) {
    w = std::max(1, w);
    h = std::max(1, h);
    if (t.texture && t.w == w && t.h == h) return t.texture;
    if (t.texture) SDL_DestroyTexture(t.texture);
    t = {SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h), w,
         h};
    if (t.texture) SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    return t.texture;
}

void PostEffects::Clear(SDL_Texture* target, Color c) {
    SDL_SetRenderTarget(renderer_, target);
    SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), 255);
    SDL_RenderClear(renderer_);
}

void PostEffects::DrawWorld(const PostProfile& profile, int w, int h, Color background,
                            const std::function<void()>& drawBackdrop,
                            const std::function<void()>& drawObjects) {
    w_ = w;
    h_ = h;
    bool any =
        Wanted(profile.bloom) || Wanted(profile.vignette) || Wanted(profile.chromaticAberration);
    if (!any || !SDL_RenderTargetSupported(renderer_) || !Ensure(world_, w, h)) {
        Clear(nullptr, background);
        drawBackdrop();
        drawObjects();
        return;
    }
    Clear(world_.texture, background);
    drawBackdrop();
    drawObjects();
    SDL_Texture* glow = Wanted(profile.bloom) ? BloomLayer(drawObjects) : nullptr;
    SDL_SetRenderTarget(renderer_, nullptr);
    const PostEffect& ca = profile.chromaticAberration;
    ComposeWorld(Wanted(ca) ? AberrationScale(ca.intensity) : 0.0f);
    if (glow) {
        SDL_SetTextureBlendMode(glow, SDL_BLENDMODE_ADD);
        SDL_SetTextureAlphaMod(glow, Byte(BloomStrength(profile.bloom.intensity)));
        SDL_RenderCopy(renderer_, glow, nullptr, nullptr);
        SDL_SetTextureAlphaMod(glow, 255);
    }
    if (Wanted(profile.vignette)) Vignette(profile.vignette.intensity);
}

void PostEffects::Copy(SDL_Texture* from, SDL_Texture* to, SDL_BlendMode mode) {
    SDL_SetRenderTarget(renderer_, to);
    SDL_SetTextureBlendMode(from, mode);
    SDL_RenderCopy(renderer_, from, nullptr, nullptr);
}

void PostEffects::ComposeWorld(float aberration) {
    SDL_Texture* world = world_.texture;
    SDL_SetTextureBlendMode(world, SDL_BLENDMODE_NONE);
    if (aberration <= 0) {
        SDL_RenderCopy(renderer_, world, nullptr, nullptr);
        return;
    }
    // Green as it is, red and then blue each a little larger around the centre, added up.
    struct Channel {
        std::uint8_t r, g, b;
        float grow;
    } channels[] = {{0, 255, 0, 0}, {255, 0, 0, 1}, {0, 0, 255, 2}};
    for (const Channel& c : channels) {
        float k = 1 + aberration * c.grow;
        SDL_FRect dst{w_ * (1 - k) / 2, h_ * (1 - k) / 2, w_ * k, h_ * k};
        SDL_SetTextureColorMod(world, c.r, c.g, c.b);
        SDL_RenderCopyF(renderer_, world, nullptr, &dst);
        SDL_SetTextureBlendMode(world, SDL_BLENDMODE_ADD);
    }
    SDL_SetTextureColorMod(world, 255, 255, 255);
}

void PostEffects::BlurDown(SDL_Texture* from, SDL_Texture* to) {
    // Four copies a pixel off diagonally at a quarter each: with the linear filter's own 2x2
    // average this is a soft tent, where a plain halving would keep hard pixel steps.
    int w = 0, h = 0;
    SDL_QueryTexture(to, nullptr, nullptr, &w, &h);
    Clear(to, {0, 0, 0, 1});
    SDL_SetTextureBlendMode(from, SDL_BLENDMODE_ADD);
    SDL_SetTextureAlphaMod(from, 64);
    for (SDL_Point d : {SDL_Point{-1, -1}, SDL_Point{1, -1}, SDL_Point{-1, 1}, SDL_Point{1, 1}}) {
        SDL_Rect dst{d.x, d.y, w, h};
        SDL_RenderCopy(renderer_, from, nullptr, &dst);
    }
    SDL_SetTextureAlphaMod(from, 255);
}

SDL_Texture* PostEffects::BloomLayer(const std::function<void()>& drawObjects) {
    SDL_Texture* source = Ensure(glow_, w_ / 4, h_ / 4);
    SDL_Texture* bright = Ensure(bright_, w_ / 4, h_ / 4);
    SDL_Texture* levels[] = {Ensure(eighth_, w_ / 8, h_ / 8), Ensure(sixteenth_, w_ / 16, h_ / 16),
                             Ensure(thirtySecond_, w_ / 32, h_ / 32)};
    if (!source || !bright || !levels[0] || !levels[1] || !levels[2]) return nullptr;
    // The objects at a quarter of the size, on black.
    Clear(source, {0, 0, 0, 1});
    SDL_RenderSetScale(renderer_, glow_.w / static_cast<float>(w_),
                       glow_.h / static_cast<float>(h_));
    drawObjects();
    SDL_RenderSetScale(renderer_, 1, 1);
    // Bright pass: the cube of each channel keeps what is bright and drops the rest.
    Copy(source, bright, SDL_BLENDMODE_NONE);
    Copy(source, bright, SDL_BLENDMODE_MOD);
    Copy(source, bright, SDL_BLENDMODE_MOD);
    // Wider and wider blurs, added back up level by level.
    BlurDown(bright, levels[0]);
    BlurDown(levels[0], levels[1]);
    BlurDown(levels[1], levels[2]);
    Copy(levels[2], levels[1], SDL_BLENDMODE_ADD);
    Copy(levels[1], levels[0], SDL_BLENDMODE_ADD);
    Copy(levels[0], bright, SDL_BLENDMODE_ADD);
    return bright;
}

void PostEffects::Vignette(float intensity) {
    if (!vignette_) {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kVignetteSize, kVignetteSize, 32,
                                                        SDL_PIXELFORMAT_RGBA32);
        if (!s) return;
        SDL_LockSurface(s);
        for (int y = 0; y < kVignetteSize; ++y) {
            auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
            for (int x = 0; x < kVignetteSize; ++x) {
                float u = (x + 0.5f) / kVignetteSize * 2 - 1,
                      v = (y + 0.5f) / kVignetteSize * 2 - 1;
                float a = Smoothstep(0.5f, 1.5f, std::sqrt(u * u + v * v));
                std::uint8_t* p = row + x * 4;
                p[0] = p[1] = p[2] = 0;
                p[3] = Byte(a);
            }
        }
        SDL_UnlockSurface(s);
        vignette_ = SDL_CreateTextureFromSurface(renderer_, s);
        SDL_FreeSurface(s);
        if (!vignette_) return;
        SDL_SetTextureBlendMode(vignette_, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(vignette_, SDL_ScaleModeLinear);
    }
    SDL_SetTextureAlphaMod(vignette_, Byte(VignetteAlpha(intensity)));
    SDL_RenderCopy(renderer_, vignette_, nullptr, nullptr);
}

/*
 * Paints shapes at rounded sizes and keeps the textures per shape, keyed by short-side bucket and
 * proportion step. Get rounds the wanted size to a key, has Make paint the texture on the first
 * request and stamps the entry with the frame counter. EndFrame advances that counter and, once
 * the cache is crowded, frees stale entries. Callers borrow the pointers, which die with their
 * entry.
 */
#include "frontend/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "frontend/art/ShapeArt.h"

namespace {
// Short sides the art is painted at; the texture is then scaled to the exact size on screen.
constexpr int kBuckets[] = {8, 12, 16, 24, 32, 48, 64, 96, 128, 192, 256, 384, 512};
constexpr int kMaxSide = 2048;
// Proportions go in steps of 8 %: a block 7.5 long and one 7.7 long share their art.
constexpr double kAspectStep = 1.08;
constexpr int kKeepFrames = 180;
constexpr int kManyTextures = 400;

// Rounds up, so art is normally shrunk on screen rather than enlarged; only sides above 512 get a
// texture smaller than they need.
int Bucket(float shortSide) {
    for (int b : kBuckets)
        if (shortSide <= static_cast<float>(b)) return b;
    return kBuckets[std::size(kBuckets) - 1];
}

// Packs the bucket and the signed proportion step (wide positive, tall negative) into one key.
std::uint32_t SizeKey(int bucket, int step) {
    // The offset makes a negative step fit the unsigned low half: -30000 becomes 2768 and 30000
    // becomes 62768, so the step never spills into the bucket's bits. Get's cap on the step keeps
    // this true.
    return static_cast<std::uint32_t>(bucket) << 16 | static_cast<std::uint16_t>(step + 32768);
}
}  // namespace

TextureCache::~TextureCache() {
    Clear();
}

void TextureCache::Clear() {
    for (auto& [shape, sizes] : shapes_)
        for (auto& [key, e] : sizes)
            if (e.texture) SDL_DestroyTexture(e.texture);
    shapes_.clear();
}

int TextureCache::Count() const {
    int n = 0;
    for (auto& [shape, sizes] : shapes_) n += static_cast<int>(sizes.size());
    return n;
}

SDL_Texture* TextureCache::Get(const std::string& shape, Vec2 pixels) {
    float w = std::max(1.0f, pixels.x), h = std::max(1.0f, pixels.y);
    bool wide = w >= h;
    float shortSide = wide ? h : w;
    double ratio = (wide ? w : h) / shortSide;
    // For 100 by 30 pixels the ratio is 3.33, which rounds to step 16; with bucket 32 the art is
    // painted 110 by 32.
    int step = static_cast<int>(std::lround(std::log(ratio) / std::log(kAspectStep)));
    step = std::min(step, 30000);
    int bucket = Bucket(shortSide);
    Entry& e = shapes_[shape][SizeKey(bucket, wide ? step : -step)];
    e.lastUse = frame_;
    if (e.made) return e.texture;
    e.made = true;
    double longSide = bucket * std::pow(kAspectStep, step);
    // Both sides shrink together so the proportions survive the limit: bucket 512 at step 27 would
    // be 4090 long, and is painted 2048 by 256 instead.
    double fit = std::min(1.0, kMaxSide / longSide);
    int s = std::max(1, static_cast<int>(std::lround(bucket * fit)));
    int l = std::max(1, static_cast<int>(std::lround(longSide * fit)));
    e.texture = wide ? Make(shape, l, s) : Make(shape, s, l);
    return e.texture;
}

SDL_Texture* TextureCache::Make(const std::string& shape, int w, int h) {
    SDL_Surface* surface = DrawShape(shape, w, h);
    if (!surface) {
        if (shape != "square") {
            // The insert succeeds only for a name not seen before, which keeps the message to one
            // per shape although each new size comes through here.
            if (unknown_.insert(shape).second)
                std::fprintf(stderr, "ballgame: no art named '%s'; drawn as a square\n",
                             shape.c_str());
            surface = DrawShape("square", w, h);
        }
        if (!surface) return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

void TextureCache::EndFrame() {
    ++frame_;
    // Up to this count even stale textures stay, so a shape that comes back needs no repainting.
    // Above it only stale ones go, so the count can remain higher while everything is in use.
    if (Count() <= kManyTextures) return;
    for (auto& [shape, sizes] : shapes_) {
        for (auto it = sizes.begin(); it != sizes.end();) {
            if (frame_ - it->second.lastUse > kKeepFrames) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                it = sizes.erase(it);
            } else {
                ++it;
            }
        }
    }
}

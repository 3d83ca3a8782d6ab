/*
 * Draws a finished DrawList through SDL. Draw hands scenery and world to the post effects as
 * callbacks, paints the UI straight on top, and then tells the shape and text caches that the
 * frame has ended. DrawAll takes commands in list order and sends them by kind to Sprite, Ribbon
 * or Text. Tint leaves its colour and blend on a texture that other commands may share, so it must
 * run again before the next command draws with it.
 */
#include "frontend/FrameRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// Text sits on a soft shadow a little below it, so white labels read over any background.
constexpr float kShadowDrop = 0.07f;  // of the font size
constexpr float kShadowAlpha = 0.28f;

// Rounds to nearest, so 0.5 gives 128. The clamp keeps the result within a byte.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
}
SDL_Color ToSdl(const Color& c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}
}  // namespace

FrameRenderer::FrameRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), shapes_(renderer), texts_(renderer), post_(renderer) {}

Vec2 FrameRenderer::OutputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void FrameRenderer::ResetTextures() {
    shapes_.Clear();
    texts_.Clear();
    post_.Clear();
}

void FrameRenderer::Draw(const DrawList& list, const PostProfile& profile) {
    Vec2 size = OutputSize();
    post_.DrawWorld(
        profile, static_cast<int>(size.x), static_cast<int>(size.y), list.background,
        [&] { DrawAll(list.scenery, list); }, [&] { DrawAll(list.world, list); });
    DrawAll(list.ui, list);
    shapes_.EndFrame();
    texts_.EndFrame();
}

void FrameRenderer::DrawAll(const std::vector<DrawCommand>& commands, const DrawList& list) {
    for (const DrawCommand& c : commands) {
        switch (c.kind) {
            case DrawKind::Sprite:
                Sprite(c);
                break;
            case DrawKind::Ribbon:
                Ribbon(c, list);
                break;
            case DrawKind::Text:
                Text(c);
                break;
        }
    }
}

void FrameRenderer::Tint(SDL_Texture* texture, const Color& color, DrawBlend blend) {
    SDL_Color c = ToSdl(color);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_SetTextureBlendMode(texture,
                            blend == DrawBlend::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
}

void FrameRenderer::Sprite(const DrawCommand& c) {
    if (!c.shape || c.size.x < 0.5f || c.size.y < 0.5f) return;
    // A tile at least as long as the sprite is drawn as one plain piece. Otherwise the texture is
    // fetched at the size of one tile: 100 wide for a sprite of 250 with a tile of 100.
    bool tiled = c.tile > 0 && c.tile < c.size.x;
    SDL_Texture* texture = shapes_.Get(*c.shape, {tiled ? c.tile : c.size.x, c.size.y});
    if (!texture) return;
    Tint(texture, c.color, c.blend);
    if (tiled) {
        Tiled(c, texture);
        return;
    }
    SDL_FRect dst{c.centre.x - c.size.x / 2, c.centre.y - c.size.y / 2, c.size.x, c.size.y};
    SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, c.angle, nullptr,
                      c.flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

// The art repeats every `tile` pixels along the sprite's own x axis; the last piece is cut.
void FrameRenderer::Tiled(const DrawCommand& c, SDL_Texture* texture) {
    int texW = 0, texH = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
    Vec2 screen = OutputSize();
    float rad = c.angle * std::numbers::pi_v<float> / 180.0f;
    Vec2 axis{std::cos(rad), std::sin(rad)};
    float reach = 0.5f * std::hypot(c.tile, c.size.y);
    // 250 / 100 gives 3 pieces, the last 50 wide. The small subtraction stops a rounding error,
    // such as 3.00001, from adding a sliver.
    int pieces = static_cast<int>(std::ceil(c.size.x / c.tile - 1e-3f));
    if (c.angle == 0) {
        // Unturned (all ground and lava): pieces on whole pixels that share their edges, so no
        // seam opens between them at any zoom.
        float left = c.centre.x - c.size.x / 2, top = c.centre.y - c.size.y / 2;
        int y0 = static_cast<int>(std::lround(top)),
            y1 = static_cast<int>(std::lround(top + c.size.y));
        for (int i = 0; i < pieces; ++i) {
            float from = i * c.tile;
            float width = std::min(c.tile, c.size.x - from);
            // Flipped, the pieces run from the right end, so the cut one lands at the left: for
            // 250 and 100 they start at 150, 50 and 0.
            float a = c.flip ? left + c.size.x - from - width : left + from;
            // Rounding edges instead of widths lets pieces differ by a pixel: a tile of 33.4
            // starting at 0 gives edges 0, 33, 67 and 100.
            int x0 = static_cast<int>(std::lround(a)),
                x1 = static_cast<int>(std::lround(a + width));
            if (x1 <= x0 || x1 < 0 || x0 > screen.x || y1 < 0 || y0 > screen.y) continue;
            // The source is cut by the same share as the piece, but in the texture's own pixels,
            // and stays at least one pixel wide.
            SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(texW * width / c.tile))),
                         texH};
            SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
            SDL_RenderCopyEx(renderer_, texture, &src, &dst, 0, nullptr,
                             c.flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
        }
        return;
    }
    for (int i = 0; i < pieces; ++i) {
        float from = i * c.tile;
        float width = std::min(c.tile, c.size.x - from);
        // The piece's centre along the sprite's axis, measured from the sprite's centre: -75, 25
        // and 100 for 250 and 100. Turning the pieces about their own centres by the same angle
        // then lines them up.
        float local = -c.size.x / 2 + from + width / 2;
        if (c.flip) local = -local;
        Vec2 at = c.centre + axis * local;
        if (at.x + reach < 0 || at.x - reach > screen.x || at.y + reach < 0 ||
            at.y - reach > screen.y)
            continue;
        SDL_Rect src{0, 0, std::max(1, static_cast<int>(std::lround(texW * width / c.tile))), texH};
        SDL_FRect dst{at.x - width / 2, at.y - c.size.y / 2, width, c.size.y};
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, c.angle, nullptr,
                          c.flip ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
}

void FrameRenderer::Ribbon(const DrawCommand& c, const DrawList& list) {
    if (c.count < 4) return;
    vertices_.clear();
    indices_.clear();
    for (int i = 0; i < c.count; ++i) {
        const RibbonVertex& v = list.vertices[c.first + i];
        vertices_.push_back({{v.position.x, v.position.y}, ToSdl(v.color), {0, 0}});
    }
    // Indices count from 0 because the ribbon's vertices were copied out, so c.first is not added.
    // Six vertices give two quads and twelve indices.
    for (int i = 0; i + 3 < c.count; i += 2)
        indices_.insert(indices_.end(), {i, i + 1, i + 2, i + 1, i + 3, i + 2});
    // Without a texture SDL takes the blend mode from the renderer, so Tint has no part here.
    SDL_SetRenderDrawBlendMode(renderer_,
                               c.blend == DrawBlend::Add ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
}

void FrameRenderer::Text(const DrawCommand& c) {
    if (!c.text) return;
    TextCache::Text t =
        texts_.Get(*c.text, static_cast<int>(std::lround(c.fontPixels)), c.bold, c.align);
    if (!t.texture || t.w <= 0 || t.h <= 0) return;
    // A label too long for its box is shrunk to fit rather than spilling over its neighbours.
    float fit = c.size.x > 0 ? std::min(1.0f, c.size.x / t.w) : 1.0f;
    // One factor for both sides keeps the letters' shape: text of 200 by 40 in a box 150 wide
    // becomes 150 by 30. A box width of 0 sets no limit.
    float w = t.w * fit, h = t.h * fit;
    float left = c.align == TextAlign::Left    ? c.centre.x - c.size.x / 2
                 : c.align == TextAlign::Right ? c.centre.x + c.size.x / 2 - w
                                               : c.centre.x - w / 2;
    SDL_FRect dst{left, c.centre.y - h / 2, w, h};
    SDL_FRect shadow = dst;
    shadow.y += c.fontPixels * kShadowDrop;
    // Shadow and label share one texture, so it is tinted black and copied first, then tinted
    // anew. The label's alpha scales the shadow's, so both fade together.
    Tint(t.texture, {0, 0, 0, c.color.a * kShadowAlpha}, DrawBlend::Alpha);
    SDL_RenderCopyF(renderer_, t.texture, nullptr, &shadow);
    Tint(t.texture, c.color, c.blend);
    SDL_RenderCopyF(renderer_, t.texture, nullptr, &dst);
}

#pragma once
// Draws a DrawList with an SDL renderer: the world layer through the post effects, then the UI.
// Owns the textures of the art and the text, so one FrameRenderer lives as long as its renderer.

#include <SDL.h>

#include <vector>

#include "engine/post/PostProfile.h"
#include "frontend/DrawList.h"
#include "frontend/PostEffects.h"
#include "frontend/TextCache.h"
#include "frontend/TextureCache.h"

class FrameRenderer {
  public:
    explicit FrameRenderer(SDL_Renderer* renderer);

    // Draws the whole frame on the renderer's screen; the caller presents or reads it.
    void Draw(const DrawList& list, const PostProfile& profile);
    // The renderer lost its textures (a reset device, Android coming back): make them anew.
    void ResetTextures();
    // The screen's size in pixels.
    Vec2 OutputSize() const;

  private:
    void DrawAll(const std::vector<DrawCommand>& commands, const DrawList& list);
    void Sprite(const DrawCommand& c);
    void Tiled(const DrawCommand& c, SDL_Texture* texture);
    void Ribbon(const DrawCommand& c, const DrawList& list);
    void Text(const DrawCommand& c);
    void Tint(SDL_Texture* texture, const Color& color, DrawBlend blend);

    SDL_Renderer* renderer_;
    TextureCache shapes_;
    TextCache texts_;
    PostEffects post_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

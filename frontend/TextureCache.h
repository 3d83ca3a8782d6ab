#pragma once
// The game's generated art as textures, one per shape and size bucket: a shape is painted at
// about the size it is shown (sharp edges, no mipmaps needed) but not once per pixel of size, so
// a zooming camera or a few hundred different blocks reuse a handful of textures.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "common/Vec.h"

class TextureCache {
  public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The shape's art for drawing about `pixels` large; an unknown shape gets the plain square
    // (reported once). Null only when the renderer cannot make textures.
    SDL_Texture* Get(const std::string& shape, Vec2 pixels);

    // Frees textures unused for a while once there are many; call once a frame.
    void EndFrame();
    // Frees everything (the renderer lost its textures, or is going away).
    void Clear();
    int Count() const;

  private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUse = 0;
        bool made = false;  // tried already: a failure is not retried every frame
    };
    using Sizes = std::unordered_map<std::uint32_t, Entry>;

    SDL_Texture* Make(const std::string& shape, int w, int h);

    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Sizes> shapes_;
    std::unordered_set<std::string> unknown_;  // reported once each
    std::uint64_t frame_ = 1;
};

#pragma once
// Text labels as textures through SDL2_ttf: fonts opened once per pixel size, each text rendered
// once in white (the label's colour is a colour-mod) and kept while it is shown. Counters that
// change every second make new entries; the old ones go after a few seconds unused.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

#include "frontend/DrawList.h"

class TextCache {
  public:
    struct Text {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };

    explicit TextCache(SDL_Renderer* renderer);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // False when no font file was found or SDL2_ttf would not start: text is then not drawn.
    bool Ready() const { return ready_; }
    // The text rendered at that pixel size, its lines aligned as asked; an empty Text when it
    // cannot be drawn.
    Text Get(const std::string& text, int pixels, bool bold, TextAlign align);

    void EndFrame();
    void Clear();  // textures only; fonts stay open

  private:
    struct Entry {
        Text text;
        std::uint64_t lastUse = 0;
    };
    TTF_Font* Font(int pixels, bool bold);

    SDL_Renderer* renderer_;
    bool ready_ = false;
    bool ttfStarted_ = false;
    std::string files_[2];  // regular, bold
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::unordered_map<std::string, Entry> texts_;
    std::uint64_t frame_ = 1;
};

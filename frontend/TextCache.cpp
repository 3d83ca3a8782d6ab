/*
 * Renders label strings to white textures and keeps them in a map keyed by text, size, weight and
 * alignment, beside a second map of open fonts. The constructor settles the font files; Get then
 * finds or renders an entry and stamps it with the frame counter. EndFrame advances that counter
 * and frees entries nobody has asked for lately. The cache owns every texture, so a returned Text
 * is valid only until EndFrame or Clear drops its entry.
 */
#include "frontend/TextCache.h"

#include <algorithm>
#include <cstdio>

#include "frontend/FontLocator.h"

namespace {
// An entry last used in frame 10 survives frame 250 and is dropped in frame 251.
constexpr int kKeepFrames = 240;
constexpr int kMinPixels = 4, kMaxPixels = 400;
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {
    // SDL2_ttf counts its starts, so every cache starts it and stops it once.
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "ballgame: text is off: SDL2_ttf did not start: %s\n", TTF_GetError());
        return;
    }
    ttfStarted_ = true;
    files_[0] = FontLocator::Find(false);
    files_[1] = FontLocator::Find(true);
    // Either weight stands in for a missing other one, so the two paths end up both set or both
    // empty and testing the first is enough.
    if (files_[1].empty()) files_[1] = files_[0];
    if (files_[0].empty()) files_[0] = files_[1];
    ready_ = !files_[0].empty();
    if (!ready_)
        std::fprintf(stderr,
                     "ballgame: text is off: no DejaVuSans font found (install fonts-dejavu-core "
                     "or point BALLGAME_FONT_DIR at a folder holding it)\n");
}

TextCache::~TextCache() {
    Clear();
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    fonts_.clear();
    // Fonts have to be closed while SDL2_ttf is still running, and a failed start must not be
    // matched by a stop.
    if (ttfStarted_) TTF_Quit();
}

void TextCache::Clear() {
    for (auto& [key, e] : texts_)
        if (e.text.texture) SDL_DestroyTexture(e.text.texture);
    texts_.clear();
}

TTF_Font* TextCache::Font(int pixels, bool bold) {
    auto [it, fresh] = fonts_.try_emplace({pixels, bold}, nullptr);
    // A font that fails to open stays in the map as null, so the error is printed once and later
    // calls return null without touching the disk.
    if (fresh) {
        it->second = TTF_OpenFont(files_[bold ? 1 : 0].c_str(), pixels);
        if (!it->second)
            std::fprintf(stderr, "ballgame: font %s: %s\n", files_[bold ? 1 : 0].c_str(),
                         TTF_GetError());
    }
    return it->second;
}

TextCache::Text TextCache::Get(const std::string& text, int pixels, bool bold, TextAlign align) {
    if (!ready_ || text.empty()) return {};
    pixels = std::clamp(pixels, kMinPixels, kMaxPixels);
    std::string key = text;
    // The separator keeps the text apart from the size: without it "Level 1" at 24 pixels and
    // "Level " at 124 would share a key.
    key += '\x1f';
    key += std::to_string(pixels);
    key += bold ? 'b' : 'r';
    key += static_cast<char>('0' + static_cast<int>(align));
    auto [it, fresh] = texts_.try_emplace(std::move(key));
    Entry& e = it->second;
    e.lastUse = frame_;
    // The entry exists before anything is rendered, so a failure also leaves one behind: later
    // calls get its empty Text back until it ages out.
    if (!fresh) return e.text;
    TTF_Font* font = Font(pixels, bold);
    if (!font) return {};
    // Alignment is a setting of the font, which labels of the same size and weight share, so it is
    // set before each render.
    TTF_SetFontWrappedAlign(font, align == TextAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == TextAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                              : TTF_WRAPPED_ALIGN_CENTER);
    // Wrapped with no width: breaks only where the text has line breaks.
    SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), {255, 255, 255, 255}, 0);
    if (!s) return {};
    e.text.texture = SDL_CreateTextureFromSurface(renderer_, s);
    e.text.w = s->w;
    e.text.h = s->h;
    SDL_FreeSurface(s);
    if (e.text.texture) {
        SDL_SetTextureBlendMode(e.text.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(e.text.texture, SDL_ScaleModeLinear);
    }
    return e.text;
}

void TextCache::EndFrame() {
    ++frame_;
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUse > kKeepFrames) {
            if (it->second.text.texture) SDL_DestroyTexture(it->second.text.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

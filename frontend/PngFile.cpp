/*
 * Converts the surface to a copy with a known byte order, makes that opaque and writes it out, so
 * the caller's surface keeps its alpha.
 */
#include "frontend/PngFile.h"

#include <SDL_image.h>

namespace PngFile {

bool Save(SDL_Surface* surface, const std::string& file, std::string& error) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        error = std::string("could not convert the picture: ") + SDL_GetError();
        return false;
    }
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, which may exceed four bytes per pixel.
        auto* row = static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) row[x * 4 + 3] = 255;
    }
    SDL_UnlockSurface(rgba);
    SDL_ClearError();
    bool ok = IMG_SavePNG(rgba, file.c_str()) == 0;
    if (!ok) error = "could not write " + file + ": " + SDL_GetError();
    SDL_FreeSurface(rgba);
    return ok;
}

}  // namespace PngFile

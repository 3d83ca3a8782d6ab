// Draws the Android app icon with the game's own art: the ball jumping over a grass strip on a
// sunset sky, in a rounded square, at every launcher density.
//   app_icon RES_DIR
// writes RES_DIR/mipmap-<density>/ic_launcher.png (48 to 192 px).

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "frontend/art/ShapeArt.h"

namespace {
struct Density {
    const char* name;
    int size;
};
const Density kDensities[] = {
    {"mdpi", 48}, {"hdpi", 72}, {"xhdpi", 96}, {"xxhdpi", 144}, {"xxxhdpi", 192},
};

// Blits a shape tinted as the game tints it; x, y, w, h are fractions of the icon's size.
void Stamp(SDL_Surface* icon, const char* shape, SDL_Color tint, float x, float y, float w,
           float h) {
    const int s = icon->w;
    SDL_Rect at{static_cast<int>(x * s), static_cast<int>(y * s), static_cast<int>(w * s),
                static_cast<int>(h * s)};
    SDL_Surface* art = DrawShape(shape, at.w, at.h);
    if (!art) return;
    SDL_SetSurfaceColorMod(art, tint.r, tint.g, tint.b);
    SDL_SetSurfaceBlendMode(art, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(art, nullptr, icon, &at);
    SDL_FreeSurface(art);
}

SDL_Surface* DrawIcon(int size) {
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(icon, nullptr, SDL_MapRGBA(icon->format, 0, 0, 0, 0));
    Stamp(icon, "rounded", {250, 164, 84, 255}, 0.02f, 0.02f, 0.96f, 0.96f);  // the sky
    Stamp(icon, "ground", {108, 194, 74, 255}, 0.10f, 0.66f, 0.80f, 0.22f);   // the grass
    Stamp(icon, "spike", {170, 178, 196, 255}, 0.64f, 0.50f, 0.18f, 0.17f);   // what it jumps
    Stamp(icon, "ball", {63, 169, 245, 255}, 0.20f, 0.30f, 0.36f, 0.36f);     // the ball, up
    Stamp(icon, "coin", {255, 255, 255, 255}, 0.62f, 0.16f, 0.16f, 0.16f);
    return icon;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: app_icon RES_DIR\n");
        return 2;
    }
    if (SDL_Init(0) != 0 || IMG_Init(IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "app_icon: SDL: %s\n", SDL_GetError());
        return 1;
    }
    int status = 0;
    for (const Density& d : kDensities) {
        std::filesystem::path dir =
            std::filesystem::path(argv[1]) / ("mipmap-" + std::string(d.name));
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        SDL_Surface* icon = DrawIcon(d.size);
        std::string file = (dir / "ic_launcher.png").string();
        if (IMG_SavePNG(icon, file.c_str()) != 0) {
            std::fprintf(stderr, "app_icon: %s: %s\n", file.c_str(), SDL_GetError());
            status = 1;
        }
        SDL_FreeSurface(icon);
    }
    IMG_Quit();
    SDL_Quit();
    return status;
}

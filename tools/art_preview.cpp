// Writes a contact sheet of every generated shape to a PNG, to judge the art by eye.
//   art_preview OUT.png [FONT.ttf]
// Each shape is drawn at 128x128 on mid-grey, tinted shapes coloured as the game would colour
// them. Below, the shapes that get stretched or tiled are shown in their usual proportions,
// and a few are shown at the small sizes they take on a phone. With a font, cells are named.

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "frontend/art/ShapeArt.h"

namespace {

constexpr int kCell = 128;
constexpr int kPad = 12;
constexpr int kLabel = 16;
constexpr int kColumns = 8;

struct SampleTint {
    const char* shape;
    SDL_Color colour;
};

// Colours the game would give the tinted shapes; icons stay white as on buttons.
const SampleTint kTints[] = {
    {"ball", {63, 169, 245, 255}},    {"square", {255, 176, 46, 255}},
    {"rounded", {255, 176, 46, 255}}, {"circle", {46, 204, 113, 255}},
    {"ring", {255, 236, 120, 255}},   {"rounded_border", {255, 236, 120, 255}},
    {"ground", {108, 194, 74, 255}},  {"spike", {170, 178, 196, 255}},
    {"ember", {255, 138, 61, 255}},   {"particle", {255, 224, 102, 255}},
};

SDL_Color TintFor(const std::string& shape) {
    for (const SampleTint& t : kTints) {
        if (shape == t.shape) return t.colour;
    }
    return {255, 255, 255, 255};
}

// Draws the shape at the given size and position, tinted as in the game; false if unknown.
bool Stamp(SDL_Surface* sheet, const std::string& shape, int x, int y, int w, int h) {
    SDL_Surface* art = DrawShape(shape, w, h);
    if (!art) return false;
    SDL_Color tint = TintFor(shape);
    if (ShapeIsTinted(shape)) SDL_SetSurfaceColorMod(art, tint.r, tint.g, tint.b);
    SDL_Rect at{x, y, w, h};
    SDL_BlitSurface(art, nullptr, sheet, &at);
    SDL_FreeSurface(art);
    return true;
}

void Label(SDL_Surface* sheet, TTF_Font* font, const std::string& text, int x, int y) {
    if (!font) return;
    SDL_Surface* label = TTF_RenderUTF8_Blended(font, text.c_str(), {240, 240, 240, 255});
    if (!label) return;
    SDL_Rect at{x, y, label->w, label->h};
    SDL_BlitSurface(label, nullptr, sheet, &at);
    SDL_FreeSurface(label);
}

struct Layout {
    const char* shape;
    int w, h, repeats;
};

// Stretched, tiled and small uses of the shapes.
const Layout kLayouts[] = {
    {"ground", 128, 128, 3},  {"lava", 128, 128, 3},          {"spike", 64, 64, 4},
    {"rounded", 320, 96, 1},  {"rounded_border", 320, 96, 1}, {"flag", 128, 256, 1},
    {"portal", 96, 192, 1},   {"slowmo_start", 96, 256, 1},   {"slowmo_end", 96, 256, 1},
    {"jump_pad", 192, 96, 1}, {"ground", 256, 64, 2},         {"ball", 24, 24, 1},
    {"coin", 24, 24, 1},      {"icon_coin", 24, 24, 1},       {"icon_settings", 32, 32, 1},
    {"star_full", 32, 32, 1}, {"ghost", 40, 40, 1},           {"icon_restart", 32, 32, 1},
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: art_preview OUT.png [FONT.ttf]\n");
        return 2;
    }
    if (SDL_Init(0) != 0 || IMG_Init(IMG_INIT_PNG) == 0) {
        std::fprintf(stderr, "art_preview: SDL could not start: %s\n", SDL_GetError());
        return 1;
    }
    TTF_Font* font = nullptr;
    if (argc >= 3 && TTF_Init() == 0) font = TTF_OpenFont(argv[2], 12);

    const auto& names = ShapeNames();
    int rows = (static_cast<int>(names.size()) + kColumns - 1) / kColumns;
    int step = kCell + kPad + kLabel;
    int gridHeight = kPad + rows * step;
    int width = kPad + kColumns * (kCell + kPad);
    int height = gridHeight + 1000;
    SDL_Surface* sheet =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 128, 128, 128, 255));

    for (std::size_t i = 0; i < names.size(); ++i) {
        int x = kPad + static_cast<int>(i % kColumns) * (kCell + kPad);
        int y = kPad + static_cast<int>(i / kColumns) * step;
        Stamp(sheet, names[i], x, y, kCell, kCell);
        Label(sheet, font, names[i], x, y + kCell + 1);
    }

    int x = kPad, y = gridHeight + kPad, rowHeight = 0;
    for (const Layout& l : kLayouts) {
        // Room for the label under small stamps.
        int span = std::max(l.w * l.repeats, 120);
        if (x + span > width - kPad) {
            x = kPad;
            y += rowHeight + kPad + kLabel;
            rowHeight = 0;
        }
        for (int r = 0; r < l.repeats; ++r) Stamp(sheet, l.shape, x + r * l.w, y, l.w, l.h);
        Label(sheet, font,
              std::string(l.shape) + " " + std::to_string(l.w) + "x" + std::to_string(l.h), x,
              y + l.h + 1);
        x += span + kPad * 2;
        rowHeight = std::max(rowHeight, l.h);
    }

    SDL_Rect used{0, 0, width, y + rowHeight + kPad + kLabel};
    SDL_Surface* cropped =
        SDL_CreateRGBSurfaceWithFormat(0, used.w, used.h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_SetSurfaceBlendMode(sheet, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(sheet, &used, cropped, nullptr);
    int result = IMG_SavePNG(cropped, argv[1]) == 0 ? 0 : 1;
    if (result != 0)
        std::fprintf(stderr, "art_preview: could not write %s: %s\n", argv[1], IMG_GetError());
    SDL_FreeSurface(cropped);
    SDL_FreeSurface(sheet);
    if (font) TTF_CloseFont(font);
    IMG_Quit();
    SDL_Quit();
    return result;
}

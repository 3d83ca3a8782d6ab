/*
 * Turns a shape name and a pixel size into an SDL surface by way of one static table that pairs
 * each name with its drawing function and its tint flag. A drawing request looks the name up, lets
 * the matching function paint on a temporary canvas, then copies that canvas pixel by pixel into a
 * new surface. The name list and the tint query read the same table, so the three answers agree
 * and a new shape needs one new row here.
 */
#include "frontend/art/ShapeArt.h"

#include <algorithm>
#include <cstring>

#include "frontend/art/BasicShapes.h"
#include "frontend/art/DeviceShapes.h"
#include "frontend/art/IconShapes.h"
#include "frontend/art/PaintCanvas.h"
#include "frontend/art/PickupShapes.h"
#include "frontend/art/TerrainShapes.h"

namespace {

// The flag has to match what the function paints: greys for true, its own colours for false.
// Nothing here checks the two against each other.
struct ShapeEntry {
    const char* name;
    void (*draw)(PaintCanvas&);
    bool tinted;
};

// Row order is the order callers get from ShapeNames. Names should be unique, since a lookup stops
// at the first match and would never reach a second row.
constexpr ShapeEntry kShapes[] = {
    {"ball", DrawBall, true},
    {"square", DrawSquare, true},
    {"rounded", DrawRounded, true},
    {"circle", DrawCircle, true},
    {"ring", DrawRing, true},
    {"rounded_border", DrawRoundedBorder, true},
    {"ground", DrawGround, true},
    {"ground_stone", DrawGroundStone, true},
    {"ground_snow", DrawGroundSnow, true},
    {"ground_rock", DrawGroundRock, true},
    {"block", DrawBlock, true},
    {"spike", DrawSpike, true},
    {"coin", DrawCoin, false},
    {"piggy_coin", DrawPiggyCoin, false},
    {"flag", DrawFlag, false},
    {"cloud", DrawCloud, true},
    {"lava", DrawLava, false},
    {"ghost", DrawGhost, false},
    {"black_hole", DrawBlackHole, false},
    {"jump_pad", DrawJumpPad, false},
    {"portal", DrawPortal, false},
    {"slowmo_start", DrawSlowMoStart, false},
    {"slowmo_end", DrawSlowMoEnd, false},
    {"powerup_speed", DrawPowerUpSpeed, false},
    {"powerup_jump", DrawPowerUpJump, false},
    {"powerup_shield", DrawPowerUpShield, false},
    {"star_full", DrawStarFull, false},
    {"star_empty", DrawStarEmpty, false},
    {"lock", DrawLock, false},
    {"ember", DrawEmber, true},
    {"particle", DrawParticle, true},
    {"icon_jump", DrawIconJump, true},
    {"icon_pause", DrawIconPause, true},
    {"icon_play", DrawIconPlay, true},
    {"icon_restart", DrawIconRestart, true},
    {"icon_home", DrawIconHome, true},
    {"icon_next", DrawIconNext, true},
    {"icon_back", DrawIconBack, true},
    {"icon_shop", DrawIconShop, true},
    {"icon_settings", DrawIconSettings, true},
    {"icon_levels", DrawIconLevels, true},
    {"icon_sound_on", DrawIconSoundOn, true},
    {"icon_sound_off", DrawIconSoundOff, true},
    {"icon_quit", DrawIconQuit, true},
    {"icon_coin", DrawCoinIcon, false},
};

// Compares text, not pointers, and is case-sensitive. The result points into the static table, so
// it stays valid for the whole run and must not be freed.
const ShapeEntry* Find(const std::string& name) {
    auto it = std::find_if(std::begin(kShapes), std::end(kShapes),
                           [&](const ShapeEntry& e) { return name == e.name; });
    return it == std::end(kShapes) ? nullptr : &*it;
}

SDL_Surface* ToSurface(const PaintCanvas& canvas) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, canvas.PixelWidth(), canvas.PixelHeight(), 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    SDL_LockSurface(surface);
    for (int y = 0; y < canvas.PixelHeight(); ++y) {
        // Rows are stepped by pitch, in bytes, because SDL may pad a row beyond width * 4. The
        // cast to bytes keeps that arithmetic right.
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < canvas.PixelWidth(); ++x) canvas.PixelRgba8(x, y, row + x * 4);
    }
    SDL_UnlockSurface(surface);
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
    return surface;
}

}  // namespace

SDL_Surface* DrawShape(const std::string& shape, int width, int height) {
    const ShapeEntry* entry = Find(shape);
    // Tested before the canvas is built, so a bad name or size costs no painting.
    if (!entry || width <= 0 || height <= 0) return nullptr;
    PaintCanvas canvas(width, height);
    entry->draw(canvas);
    return ToSurface(canvas);
}

const std::vector<std::string>& ShapeNames() {
    // Built on the first call and kept until exit, so the returned reference stays valid and later
    // calls allocate nothing.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all;
        for (const ShapeEntry& e : kShapes) all.emplace_back(e.name);
        return all;
    }();
    return names;
}

bool ShapeIsTinted(const std::string& shape) {
    const ShapeEntry* entry = Find(shape);
    return entry && entry->tinted;
}

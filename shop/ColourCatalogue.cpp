#include "shop/ColourCatalogue.h"

#include <cassert>

namespace colour_catalogue {
namespace {

// The home scene's generator (tools/make_home_scene.py) reads this table to draw the shop's
// tiles, so it is written once: keep one colour per line in this form.
constexpr std::array<BallColour, kColourCount> kColours{{
    {0, "Default", {226, 37, 37, 255}, 1, ""},
    {1, "Blue", {37, 124, 226, 255}, 1, "IsBlueSold"},
    {2, "Green", {171, 255, 92, 255}, 1, "IsGreenSold"},
    {3, "Yellow", {254, 254, 86, 255}, 1, "IsYellowSold"},
    {4, "Cyan", {0, 255, 254, 255}, 1, "IsCyanSold"},
    {5, "Turquoise", {64, 223, 207, 255}, 1, "IsTurquoiseSold"},
    {6, "Pink", {255, 14, 144, 255}, 1, "IsPinkSold"},
    {7, "Purple", {207, 0, 180, 255}, 1, "IsPurpleSold"},
    {8, "Violet", {240, 130, 232, 255}, 1, "IsVioletSold"},
    {9, "Black", {0, 0, 0, 255}, 1, "IsBlackSold"},
    {10, "White", {255, 255, 255, 255}, 1, "IsWhiteSold"},
    {11, "DarkBrown", {165, 38, 44, 255}, 1, "IsDarkBrownSold"},
    {13, "Charcoal", {58, 58, 58, 255}, 1, "IsCharcoalSold"},
    {14, "BlueGreen", {6, 153, 196, 255}, 1, "IsBlueGreenSold"},
    {15, "Fuchsia", {255, 9, 245, 255}, 1, "IsFuchsiaSold"},
    {16, "Plum", {223, 158, 218, 255}, 2, "IsPlumSold"},
    {17, "Teal", {0, 146, 147, 255}, 2, "IsTealSold"},
    {18, "Celery", {150, 203, 133, 255}, 2, "IsCelerySold"},
    {19, "Olive", {183, 180, 34, 255}, 2, "IsOliveSold"},
    {20, "Emerald", {0, 96, 79, 255}, 2, "IsEmeraldSold"},
    {21, "LightPink", {255, 182, 197, 255}, 2, "IsLightPinkSold"},
    {22, "Periwinkle", {141, 159, 208, 255}, 2, "IsPeriwinkleSold"},
    {23, "SeaFoam", {204, 231, 231, 255}, 2, "IsSeaFoamSold"},
    {24, "Chartreuse", {120, 255, 83, 255}, 2, "IsChartreuseSold"},
    {25, "Sienna", {156, 80, 49, 255}, 2, "IsSiennaSold"},
    {26, "Maroon", {132, 0, 8, 255}, 2, "IsMaroonSold"},
    {27, "Lime", {0, 255, 82, 255}, 2, "IsLimeSold"},
    {28, "Amethyst", {162, 89, 217, 255}, 2, "IsAmethystSold"},
    {29, "Indigo", {75, 4, 126, 255}, 2, "IsIndigoSold"},
}};

constexpr int kPage1Count = 15;

// The table's shape is what the pages and the scene rely on: page 1 first, codes rising, only the
// first colour free. Checked at compile time so a careless edit cannot ship.
constexpr bool WellFormed() {
    for (int i = 0; i < kColourCount; ++i) {
        const BallColour& c = kColours[i];
        if (c.page != (i < kPage1Count ? 1 : 2)) return false;
        if (i > 0 && c.code <= kColours[i - 1].code) return false;
        if (c.code == 12) return false;
        if ((i == 0) != c.soldKey.empty()) return false;
    }
    return true;
}
static_assert(WellFormed(),
              "colour table: pages in order, rising codes without 12, one free colour");

}  // namespace

std::span<const BallColour, kColourCount> All() {
    return kColours;
}

std::span<const BallColour> Page(int page) {
    assert((page == 1 || page == 2) && "the shop has two pages");
    std::span<const BallColour> all = kColours;
    return page == 1 ? all.first(kPage1Count) : all.subspan(kPage1Count);
}

const BallColour* Find(int code) {
    for (const BallColour& c : kColours)
        if (c.code == code) return &c;
    return nullptr;
}

}  // namespace colour_catalogue

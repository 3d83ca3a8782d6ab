#pragma once
// The ball colours: one table that the level tint and both shop pages read, so a colour code can
// never mean one colour in the shop and another on the level's ball. A code names a colour or
// nothing: 12 was retired and is never written, and codes outside the table are ignored.

#include <array>
#include <span>
#include <string_view>

#include "common/Color.h"

struct BallColour {
    int code;               // saved under "ColourValue"
    std::string_view name;  // builds the scene names: <Name>Border, Buy<Name>, <Name>Lock, ...
    Rgba32 value;
    int page;                  // the shop page that offers it: 1 or 2
    std::string_view soldKey;  // "" for the free default colour, which is always owned
};

namespace colour_catalogue {

inline constexpr int kPrice = 50;
inline constexpr Rgba32 kSelectedBorder{255, 255, 255, 255};
inline constexpr Rgba32 kUnselectedBorder{255, 255, 255, 42};
inline constexpr int kColourCount = 29;

// Every colour, in catalogue order: page 1's fifteen, then page 2's fourteen.
std::span<const BallColour, kColourCount> All();
// The colours of one shop page, in catalogue order.
std::span<const BallColour> Page(int page);
// The colour with that code, or nullptr when the code names none.
const BallColour* Find(int code);

}  // namespace colour_catalogue

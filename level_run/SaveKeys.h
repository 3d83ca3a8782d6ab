#pragma once
// The keys of the saved state, written once so that a typo cannot open a second, silent key.
// "Coins" and "Deaths" are floats; every other key is an int. A missing key reads as 0.

#include <array>
#include <string_view>

namespace SaveKeys {

inline constexpr std::string_view kCoins = "Coins";  // float: coins owned
inline constexpr std::string_view kLevel = "Level";  // int: scene index to continue with
inline constexpr std::string_view kLevelsUnlocked = "LevelsUnlocked";  // int: highest open level
inline constexpr std::string_view kColourValue = "ColourValue";        // int: chosen ball colour
inline constexpr std::string_view kDeaths = "Deaths";  // float: deaths in all levels
inline constexpr std::string_view kSfx = "Sfx";        // int: 1 muted, 0 sound on
inline constexpr std::string_view kGraphicsSelected = "GraphicsSelected";  // int: 1 better looks
inline constexpr std::string_view kPlayButtonClicked =
    "PlayButtonClicked";  // int: 1 after first run

// One key per colour for sale: 1 once bought. The free default colour has none.
inline constexpr std::array<std::string_view, 28> kSoldKeys = {
    "IsBlueSold",       "IsGreenSold",    "IsYellowSold",     "IsCyanSold",    "IsTurquoiseSold",
    "IsPinkSold",       "IsPurpleSold",   "IsVioletSold",     "IsBlackSold",   "IsWhiteSold",
    "IsDarkBrownSold",  "IsCharcoalSold", "IsBlueGreenSold",  "IsFuchsiaSold", "IsPlumSold",
    "IsTealSold",       "IsCelerySold",   "IsOliveSold",      "IsEmeraldSold", "IsLightPinkSold",
    "IsPeriwinkleSold", "IsSeaFoamSold",  "IsChartreuseSold", "IsSiennaSold",  "IsMaroonSold",
    "IsLimeSold",       "IsAmethystSold", "IsIndigoSold",
};

// The "Sfx" codes; any other value leaves the sources as the scene set them.
inline constexpr int kSfxOn = 0;
inline constexpr int kSfxMuted = 1;

}  // namespace SaveKeys

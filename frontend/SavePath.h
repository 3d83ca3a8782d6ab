#pragma once
#include <filesystem>

// Where the player's save file lives on this platform: the app's internal storage on Android,
// the user's data folder on the desktop.
std::filesystem::path PlatformSavePath();

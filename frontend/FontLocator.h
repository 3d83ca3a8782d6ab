#pragma once
// Where the UI font comes from. Desktops find DejaVu Sans in the system's font folders; Android
// bundles the files in the app's assets and sets its own search list before the first frame.

#include <string>
#include <vector>

namespace FontLocator {

// Folders are tried in order (each ends with '/'; "" is the current folder or, on Android, the
// assets). BALLGAME_FONT_DIR, when set, is always tried first.
// The first font file found for the weight, or "" when none of the folders has one.
std::string Find(bool bold);

}  // namespace FontLocator

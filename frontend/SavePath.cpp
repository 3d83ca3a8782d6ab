/*
 * Prefers the app's private storage on Android and otherwise, or when SDL reports none, the
 * store's default.
 */
#include "frontend/SavePath.h"

#include <SDL.h>

#include "engine/store/KeyValueStore.h"

std::filesystem::path PlatformSavePath() {
#ifdef __ANDROID__
    if (const char* dir = SDL_AndroidGetInternalStoragePath()) return std::filesystem::path(dir) / "save.json";
#endif
    return KeyValueStore::DefaultPath();
}

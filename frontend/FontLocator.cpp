#include "frontend/FontLocator.h"

#include <SDL.h>

#include <cstdlib>

namespace FontLocator {
namespace {
const std::vector<std::string>& Folders() {
    // The usual homes of the fonts-dejavu packages on desktop systems, then a fonts folder next
    // to the program and the assets (Android) or the current folder.
    static const std::vector<std::string> folders = {
        "/usr/share/fonts/truetype/dejavu/",
        "/usr/share/fonts/dejavu/",
        "/usr/share/fonts/TTF/",
        "/usr/local/share/fonts/",
        "fonts/",
        "",
    };
    return folders;
}

bool Readable(const std::string& file) {
    // Through SDL's file layer, so an Android asset counts as much as a file on disk.
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}

std::vector<std::string> Candidates() {
    std::vector<std::string> out;
    if (const char* env = std::getenv("BALLGAME_FONT_DIR"); env && *env) {
        std::string dir = env;
        if (dir.back() != '/') dir += '/';
        out.push_back(dir);
    }
    if (char* base = SDL_GetBasePath()) {
        out.push_back(std::string(base) + "fonts/");
        SDL_free(base);
    }
    out.insert(out.end(), Folders().begin(), Folders().end());
    return out;
}
}  // namespace

std::string Find(bool bold) {
    const char* name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
    for (const std::string& dir : Candidates())
        if (std::string file = dir + name; Readable(file)) return file;
    return "";
}

}  // namespace FontLocator

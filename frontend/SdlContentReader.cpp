/*
 * Loads a file whole through SDL in 16 KB pieces, up to a size limit, and tests existence by
 * opening the file.
 */
#include "frontend/SdlContentReader.h"

#include <SDL.h>

ContentReader::Result SdlContentReader::Read(const std::filesystem::path& file,
                                             std::size_t limit) const {
    Result r;
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) return r;
    char chunk[16384];
    std::size_t got = 0;
    while ((got = SDL_RWread(rw, chunk, 1, sizeof chunk)) > 0) {
        // Tested before the append, so the text never exceeds the limit; a file of exactly that
        // size still passes.
        if (r.text.size() + got > limit) {
            SDL_RWclose(rw);
            return {Status::TooLong, {}};
        }
        r.text.append(chunk, got);
    }
    SDL_RWclose(rw);
    r.status = Status::Read;
    return r;
}

bool SdlContentReader::Exists(const std::filesystem::path& file) const {
    SDL_RWops* rw = SDL_RWFromFile(file.string().c_str(), "rb");
    if (!rw) return false;
    SDL_RWclose(rw);
    return true;
}

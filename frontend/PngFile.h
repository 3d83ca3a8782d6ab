#pragma once
#include <SDL.h>

#include <string>

namespace PngFile {
// Saves the surface as a PNG with every pixel opaque: drawing with alpha into a target lowers
// its alpha, and a screenshot must look in a viewer as it did on the screen. False with a
// reason in `error` when it could not.
bool Save(SDL_Surface* surface, const std::string& file, std::string& error);
}  // namespace PngFile

#pragma once
// The game's art, drawn by code at start-up: there are no image files. Each named shape is
// painted into a new surface of the asked size.
//
// Tinted shapes are drawn in white and greys, shading as lightness, for the renderer to colour
// with a colour multiply (SDL_SetTextureColorMod); the others carry their own colours.

#include <SDL.h>

#include <string>
#include <vector>

// A new 32-bit RGBA surface (SDL_PIXELFORMAT_RGBA32, straight alpha) with the shape drawn to
// fill it; the caller frees it. Null for an unknown name or a size that is not positive.
SDL_Surface* DrawShape(const std::string& shape, int width, int height);

// Every shape name, in a fixed order.
const std::vector<std::string>& ShapeNames();

// Whether the shape is drawn in greys for tinting; false for unknown names.
bool ShapeIsTinted(const std::string& shape);

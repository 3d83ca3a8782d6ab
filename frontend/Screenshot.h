#pragma once
#include <string>

class Engine;
struct SDL_Surface;

// Draws the engine's current frame with SDL's software renderer into a PNG: the same pixels
// from run to run. False with a reason in `error` when it could not. The renderer and the art
// are made on the first shot and kept for the next ones of the same size.
bool SaveScreenshot(Engine& engine, int width, int height, const std::string& file,
                    std::string& error);

// Draws the engine's current frame as SaveScreenshot does and returns the drawn surface (owned
// here, valid until the next shot or ReleaseScreenshotRenderer); null with a reason in `error`.
SDL_Surface* DrawScreenshot(Engine& engine, int width, int height, std::string& error);

// Frees what SaveScreenshot keeps (before SDL shuts down, and in tests).
void ReleaseScreenshotRenderer();

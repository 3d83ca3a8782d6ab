#pragma once
#include <string>

class Engine;

// Draws the engine's current frame with SDL's software renderer into a PNG: the same pixels
// from run to run. False with a reason in `error` when it could not. The renderer and the art
// are made on the first shot and kept for the next ones of the same size.
bool SaveScreenshot(Engine& engine, int width, int height, const std::string& file,
                    std::string& error);

// Frees what SaveScreenshot keeps (before SDL shuts down, and in tests).
void ReleaseScreenshotRenderer();

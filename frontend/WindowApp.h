#pragma once
// SDL's entry point: on Android (and a few other systems) SDL_main.h renames the program's main
// to the one SDL's activity calls; the file holding main includes this header, so it needs no
// SDL of its own. Elsewhere it changes nothing.
#include <SDL_main.h>

#include "frontend/WatchedRun.h"

class Engine;

// Opens the game's window and runs the frame loop until the player quits. Returns the exit status.
// `makeWatch` makes the recorded runs the player asks to watch.
int RunWindowApp(Engine& engine, int width, int height, WatchedRunMaker makeWatch = {});

#include "frontend/WindowApp.h"

#include <SDL.h>

#include <cstdio>
#include <string>
#include <utility>

#include "frontend/GameWindow.h"

int RunWindowApp(Engine& engine, int width, int height, WatchedRunMaker makeWatch) {
    int status = 0;
    {
        GameWindow window(engine, std::move(makeWatch));
        std::string error;
        if (window.Open(width, height, error)) {
            if (!window.Run()) status = 1;  // the save at the end failed
        } else {
            std::fprintf(stderr, "ballgame: %s (use --headless to run without a window)\n",
                         error.c_str());
            status = 1;
        }
    }
    SDL_Quit();  // after the window has let go of everything it made
    return status;
}

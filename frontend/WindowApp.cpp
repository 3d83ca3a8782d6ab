#include "frontend/WindowApp.h"

#include <cstdio>

int RunWindowApp(Engine&, int, int) {
    std::fprintf(stderr, "ballgame: the window front end is not built yet; use --headless\n");
    return 1;
}

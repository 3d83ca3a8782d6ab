#include "frontend/Screenshot.h"

bool SaveScreenshot(Engine&, int, int, const std::string&, std::string& error) {
    error = "screenshots need the SDL front end, which is not built yet";
    return false;
}

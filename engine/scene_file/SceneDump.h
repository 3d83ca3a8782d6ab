#pragma once
#include <nlohmann/json.hpp>

class Engine;

// The active scene as one JSON object: its index and name, the time scale, and every object with
// its name, tag, active flags, position, rotation and what its components show.
nlohmann::json DumpScene(Engine& engine);

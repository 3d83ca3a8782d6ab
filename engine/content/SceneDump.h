#pragma once
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>

class Engine;

// The active scene as one JSON object: its index and name, the clock's speed, and every object with
// its name, tag, active flags, position, rotation and its components, each written by its field
// table (every field, and the states the table shows, such as a body's velocity).
nlohmann::json DumpScene(Engine& engine);
// The same as indented text (--dump-scene).
std::string DumpSceneText(Engine& engine);

// One number for the whole state of a frame: the scene's dump (positions, rotations, velocities,
// active flags, what the components show) and the store. Two builds that play a frame alike give
// the same digest; the first frame whose digests differ is where they part.
std::uint64_t SceneDigest(Engine& engine);

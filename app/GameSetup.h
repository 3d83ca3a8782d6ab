#pragma once
// Puts the game together: the engine with every component type registered, the level format, and
// the scene list read from content/scenes.json.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

class Engine;
class KeyValueStore;

// The content folder: the one given, else $BALLGAME_CONTENT, else content/ beside the binary's
// folder, else the source tree's. Empty when none holds a scenes.json.
std::filesystem::path FindContentRoot(const std::optional<std::string>& given, const char* argv0);

// Throws SceneLoadError when the scene list cannot be read.
std::unique_ptr<Engine> CreateGame(const std::filesystem::path& contentRoot,
                                   std::unique_ptr<KeyValueStore> store);

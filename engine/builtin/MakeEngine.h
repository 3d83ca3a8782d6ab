#pragma once
// An engine with the engine's own parts: its component types, physics on Box2D for each scene,
// and scenes read from content by the scene list (empty until read or filled).

#include <filesystem>
#include <memory>

class Engine;
class KeyValueStore;

std::unique_ptr<Engine> MakeEngine(std::filesystem::path contentRoot,
                                   std::unique_ptr<KeyValueStore> store);

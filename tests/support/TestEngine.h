#pragma once
// Helpers for tests that drive real scenes in the headless engine.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/store/KeyValueStore.h"

// An engine with an in-memory store and the repo's content folder.
std::unique_ptr<Engine> MakeTestEngine();
// An engine with the game's components and scene list, as build/ballgame makes it.
std::unique_ptr<Engine> MakeGameEngine();

// Runs frames of 1/60 s.
void RunFrames(Engine& engine, int frames);

// Loads a scene from JSON text and fails the test with the engine's message when it cannot.
Scene& LoadText(Engine& engine, const std::string& json, int index = 1);

SceneObject& ObjectNamed(Scene& scene, const std::string& name);

template <class T>
T& ComponentOn(Scene& scene, const std::string& objectName) {
    T* c = ObjectNamed(scene, objectName).Get<T>();
    if (!c) throw std::runtime_error("no such component on " + objectName);
    return *c;
}

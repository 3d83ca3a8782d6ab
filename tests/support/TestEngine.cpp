/*
 * Builds engines over a fresh in-memory store, then loads, steps and searches their scenes for the
 * tests. A scene has to be loaded before its objects can be looked up.
 */
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include "app/GameSetup.h"
#include "engine/builtin/MakeEngine.h"

std::unique_ptr<Engine> MakeTestEngine() {
    return MakeEngine(BALLGAME_TEST_DIR "/../content", std::make_unique<KeyValueStore>());
}

std::unique_ptr<Engine> MakeGameEngine() {
    return CreateGame(BALLGAME_TEST_DIR "/../content", std::make_unique<KeyValueStore>());
}

void RunFrames(Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) engine.RunFrame(1.0 / 60.0);
}

Scene& LoadText(Engine& engine, const std::string& json, int index) {
    bool ok = engine.LoadSceneFromText(json, "test-scene", index);
    if (!ok) {
        ADD_FAILURE() << "scene did not load: "
                      << (engine.Errors().empty() ? "" : engine.Errors().back());
        // ADD_FAILURE only records the failure; the throw is what stops a test from going on
        // without its scene.
        throw std::runtime_error("scene did not load");
    }
    return *engine.ActiveScene();
}

SceneObject& ObjectNamed(Scene& scene, const std::string& name) {
    // If names repeat, the first in scene order is returned.
    for (SceneObject* o : scene.Objects())
        if (o->Name() == name) return *o;
    throw std::runtime_error("no object named " + name);
}

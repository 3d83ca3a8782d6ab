#pragma once
// Small scenes for the level objects' tests, loaded in the game's engine (every game component
// registered): a list of objects wrapped into a scene document, optionally with a rolling ball
// that carries the real ball controller and a death handler, as a level's ball does.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "tests/support/TestEngine.h"

// A scene document of these objects (a JSON list's items, without the brackets).
std::string SceneJson(const std::string& objects, bool gravity = true);

// The objects of a level's ball: "Ball" (RigidBody, CircleCollider, SpriteRenderer,
// TrailRenderer, BallMovement, BallCollidesWithCoin, JumpPad, SlowMoRules, BackgroundChanger) at
// `position`, the death handler "Death", the screens and sounds they refer to ("JumpSound",
// "PadSound", "Sound"), and a camera "Camera". Items of a JSON list, to be joined with the test's
// own objects.
std::string LevelBallObjects(const std::string& position = "[0, 0.4]");

class LevelObjectsScene {
  public:
    // Loads the document with a fresh game engine: the game clock starts at 0.
    explicit LevelObjectsScene(const std::string& json);

    Engine& engine() { return *engine_; }
    Scene& scene() { return *engine_->ActiveScene(); }
    SceneObject& Object(const std::string& name) { return ObjectNamed(scene(), name); }
    template <class T>
    T& Get(const std::string& objectName) {
        return ComponentOn<T>(scene(), objectName);
    }
    void Frames(int n) { RunFrames(*engine_, n); }
    // Loads a document in the same engine, as a reload of the level would.
    void Load(const std::string& json);

  private:
    std::unique_ptr<Engine> engine_;
};

#pragma once
// The home scene in the game's engine, for the shop and menu tests: a store seeded per test, and a
// scene list whose level slots hold stand-in scenes, so a level button or continue lands on a known
// scene index whatever state the real levels are in.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UiElements.h"
#include "tests/support/TestEngine.h"

using StoreSeed = std::function<void(KeyValueStore&)>;

// A store that has passed the first-run screen, so the home scene opens on the main menu.
void PastFirstRun(KeyValueStore& store);

class HomeScene {
  public:
    // Seeds the store, then loads "Home" (load and start hooks run; no frame yet).
    explicit HomeScene(const StoreSeed& seed = PastFirstRun);

    Engine& engine() { return *engine_; }
    Scene& scene() { return *engine_->ActiveScene(); }
    KeyValueStore& store() { return engine_->Store(); }

    // An object by its id in the scene file (its name, unless the file gives it an "id").
    SceneObject& Object(const std::string& id);
    template <class T>
    T& Get(const std::string& objectId) {
        T* c = Object(objectId).Get<T>();
        if (!c) throw std::runtime_error("no such component on " + objectId);
        return *c;
    }
    bool Shown(const std::string& name) { return Object(name).IsShownInTree(); }
    const std::string& Text(const std::string& objectName) {
        return Get<TextLabel>(objectName).text;
    }
    Color ImageColour(const std::string& objectName) { return Get<Image>(objectName).color; }

    // Presses a shown button by its object name or handler name, then runs one frame. A press on
    // a button that is not shown fails the test: the player could not have made it.
    void Press(const std::string& name);
    void Frames(int n) { RunFrames(*engine_, n); }
    // How often a clip has played since the last call.
    int TakePlays(const std::string& clip);

    // Loads the home scene again, as on the next start of the app.
    void Reload();

  private:
    std::unique_ptr<Engine> engine_;
};

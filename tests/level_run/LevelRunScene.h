#pragma once
// A small level written in the level format, loaded through the game's real scene list, level
// template and legend, so every test runs the scene a player would get.

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/physics/RigidBody.h"
#include "level_run/BallCollidesWithCoin.h"
#include "level_run/BallMovement.h"
#include "level_run/LevelComplete.h"
#include "level_run/PlayerDeath.h"
#include "tests/support/TestEngine.h"

struct LevelSetup {
    std::string definitions;                        // the lines below the grid
    std::function<void(KeyValueStore&)> store;      // fills the store before the load
    int index = 1;                                  // the scene index the level runs as
    std::function<void(nlohmann::json&)> document;  // changes the scene document first
};

inline LevelSetup WithDefinitions(std::string definitions) {
    LevelSetup s;
    s.definitions = std::move(definitions);
    return s;
}

inline LevelSetup WithCoins(float coins) {
    LevelSetup s;
    s.store = [coins](KeyValueStore& store) { store.SetFloat("Coins", coins); };
    return s;
}

class LevelRunScene {
  public:
    // `grid` is the text between "grid:" and "end". With `document` set the level is built from
    // the changed document; a restart reloads the level file as it is.
    explicit LevelRunScene(const std::string& grid, const LevelSetup& setup = LevelSetup());
    ~LevelRunScene();

    Engine& GetEngine() { return *engine_; }
    Scene& GetScene() { return *engine_->ActiveScene(); }
    KeyValueStore& Store() { return engine_->Store(); }
    SceneObject& Object(const std::string& id);
    template <class T>
    T& Get(const std::string& id) {
        T* c = Object(id).Get<T>();
        if (!c) throw std::runtime_error("no such component on " + id);
        return *c;
    }

    SceneObject& BallObject() { return Object("Ball"); }
    BallMovement& Ball() { return Get<BallMovement>("Ball"); }
    BallCollidesWithCoin& Wallet() { return Get<BallCollidesWithCoin>("Ball"); }
    LevelComplete& Completion() { return Get<LevelComplete>("Ball"); }
    PlayerDeath& Death() { return Get<PlayerDeath>("DeathHandler"); }
    RigidBody& Body() { return Get<RigidBody>("Ball"); }

    void Frames(int n) { RunFrames(*engine_, n); }
    // Queues a press of the named button (or handler) and runs the frame that takes it.
    void Press(const std::string& nameOrHandler);
    // Runs frames until `done` holds (checked after each) or `limit` frames have run.
    bool RunUntil(const std::function<bool()>& done, int limit);
    // Plays until the ball has died; false if it did not within the limit.
    bool RunUntilDead(int limit = 900) {
        return RunUntil([this] { return !BallObject().IsShown(); }, limit);
    }

    // Puts a small JSON scene at a place of the scene list, so that a button that loads it can
    // be seen to have loaded it without depending on the real scene there.
    void UseSceneAt(int index, const std::string& name, const std::string& json);

    // The scene file text the level was written to (for tests of the format's errors).
    static std::string LevelText(const std::string& grid, const std::string& definitions);

  private:
    std::unique_ptr<Engine> engine_;
    std::filesystem::path file_;
    std::vector<std::filesystem::path> extraFiles_;
};

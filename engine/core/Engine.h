#pragma once
// The engine: owns the clock, the store, the post-processing profile, the component registry, the
// scene list and the active scene, and runs one frame at a time in a fixed order (RunFrame).

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/SoundEvent.h"
#include "engine/core/Vibration.h"
#include "engine/post/PostProfile.h"

class ComponentRegistry;
class KeyValueStore;
class PressTarget;
class Scene;
class SceneSource;
class Simulation;

// What an engine is made with from the folders above its core (MakeEngine gives the engine's
// own): the component types it knows from the start, the physics each scene gets, and where its
// scenes come from.
struct EngineParts {
    std::function<void(ComponentRegistry&)> registerTypes;
    std::function<std::unique_ptr<Simulation>()> makeSimulation;
    std::unique_ptr<SceneSource> scenes;
};

class Engine {
  public:
    Engine(std::filesystem::path contentRoot, std::unique_ptr<KeyValueStore> store,
           EngineParts parts);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    KeyValueStore& Store() { return *store_; }
    // Saves the store at the end of the next frame, once every hook has written its keys: at the
    // moments a player would hate to lose (a death, a pause). Steady frames never save.
    void SaveSoon() { saveIn_ = 2; }
    Clock& Time() { return clock_; }
    const Clock& Time() const { return clock_; }
    PostProfile& Profile() { return profile_; }
    ComponentRegistry& Registry() { return *registry_; }
    SceneSource& Scenes() { return *scenes_; }
    // The physics world of a new scene.
    std::unique_ptr<Simulation> MakeSimulation() const;
    const std::filesystem::path& ContentRoot() const { return contentRoot_; }

    Scene* ActiveScene() { return scene_.get(); }
    int ActiveSceneIndex() const;
    // Counts the scenes made so far. A reloaded scene may sit at its predecessor's address, so
    // this, not the pointer, tells whether the scene was replaced.
    std::uint64_t SceneLoads() const { return sceneLoads_; }

    // Requests, carried out at the end of the frame (the rest of the caller still runs).
    void LoadScene(int index);
    void LoadScene(std::string_view name);
    // Loads at once (boot, tests). On a bad scene it reports, keeps the current one, returns false.
    bool LoadSceneNow(int index);
    bool LoadSceneNow(std::string_view name);
    // Makes a scene from a JSON text (tests, tools); same rules as a scene file.
    bool LoadSceneFromText(const std::string& jsonText, const std::string& name, int index);
    // An empty scene to fill in code; Scene::Awaken() starts it.
    Scene& NewScene(const std::string& name, int index);

    // One frame of the given real length, in the order the game relies on:
    // clock; physics steps (step hooks, Box2D, contacts); button presses; start and frame hooks;
    // routines; destruction and a requested scene load.
    void RunFrame(double realDeltaSeconds);

    // Input for the next frame's input step.
    void QueuePress(PressTarget& target);
    // The active button on an object of that name, else the first active button bound to a
    // handler of that name. Reported on stderr when there is none.
    void QueuePressByName(std::string name);
    // Finds what QueuePressByName would press now (nullptr when nothing).
    PressTarget* FindButton(std::string_view nameOrHandler);

    // Asks the back end to show level N's recorded three-star run in an engine of its own; the
    // back end takes the wish (a headless run has none to take it).
    void RequestWatch(int level) { watch_ = level; }
    std::optional<int> TakeWatchRequest() {
        std::optional<int> w = watch_;
        watch_.reset();
        return w;
    }

    void RequestQuit() { quit_ = true; }
    bool QuitRequested() const { return quit_; }

    // Sounds that audio sources played since the back end last took them.
    std::vector<SoundEvent>& PlayedSounds() { return sounds_; }
    // Vibrations asked for since the back end last took them (at most a few a second).
    void Vibrate(Vibration v) {
        if (vibrations_.size() < kMaxVibrations) vibrations_.push_back(v);
    }
    std::vector<Vibration>& Vibrations() { return vibrations_; }

    // Scene load errors so far (tests and the runner look at them).
    const std::vector<std::string>& Errors() const { return errors_; }
    void ReportError(const std::string& message);

    std::uint64_t FrameNumber() const { return clock_.FrameCount(); }

  private:
    bool LoadFromList(int index);
    void Activate(std::unique_ptr<Scene> scene);
    void RunInputStep();

    std::filesystem::path contentRoot_;
    std::unique_ptr<KeyValueStore> store_;
    std::unique_ptr<ComponentRegistry> registry_;
    Clock clock_;
    PostProfile profile_;
    std::function<std::unique_ptr<Simulation>()> makeSimulation_;
    std::unique_ptr<SceneSource> scenes_;
    std::unique_ptr<Scene> scene_;
    std::uint64_t sceneLoads_ = 0;
    int saveIn_ = 0;  // frames until a save asked for by SaveSoon, 0 for none
    std::optional<int> pendingIndex_;
    std::optional<std::string> pendingName_;
    std::vector<PressTarget*> pressQueue_;
    std::vector<std::string> pressByName_;
    std::vector<SoundEvent> sounds_;
    static constexpr std::size_t kMaxVibrations = 8;  // kept when no back end takes them
    std::vector<Vibration> vibrations_;
    std::optional<int> watch_;
    std::vector<std::string> errors_;
    bool quit_ = false;
};

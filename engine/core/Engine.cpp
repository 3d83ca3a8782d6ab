/*
 * Drives the game frame by frame and replaces scenes. Game code asks for a scene or queues a
 * press, and RunFrame carries these out at fixed points: presses after the physics steps, a scene
 * load after everything that still uses the old scene. Loading from the list or from a text builds
 * the new scene completely before Activate drops the old one, so a SceneLoadError while building
 * leaves the current scene in place.
 */
#include "engine/core/Engine.h"

#include <cstdio>
#include <stdexcept>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/PressTarget.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoadError.h"
#include "engine/core/SceneSource.h"
#include "engine/core/Simulation.h"
#include "engine/store/KeyValueStore.h"

// A null store is replaced by a default KeyValueStore, so store_ is set from here on. The physics
// maker and the scene list are required, while registerTypes may be left empty.
Engine::Engine(std::filesystem::path contentRoot, std::unique_ptr<KeyValueStore> store,
               EngineParts parts)
    : contentRoot_(std::move(contentRoot)),
      store_(store ? std::move(store) : std::make_unique<KeyValueStore>()),
      registry_(std::make_unique<ComponentRegistry>()),
      makeSimulation_(std::move(parts.makeSimulation)),
      scenes_(std::move(parts.scenes)) {
    // An engine without them would fail at its first scene, far from the mistake.
    if (!makeSimulation_ || !scenes_)
        throw std::invalid_argument("an engine needs its physics and its scene list (MakeEngine)");
    if (parts.registerTypes) parts.registerTypes(*registry_);
}

Engine::~Engine() {
    // The scene goes while the store still exists, so anything its components write as they are
    // destroyed is part of the final save.
    scene_.reset();
    store_->Save();
}

std::unique_ptr<Simulation> Engine::MakeSimulation() const {
    return makeSimulation_();
}

int Engine::ActiveSceneIndex() const {
    return scene_ ? scene_->Index() : -1;
}

void Engine::ReportError(const std::string& message) {
    std::fprintf(stderr, "ballgame: %s\n", message.c_str());
    errors_.push_back(message);
}

// The latest request wins: each overload clears what the other one set, so at most one of the two
// is pending when RunFrame looks.
void Engine::LoadScene(int index) {
    pendingIndex_ = index;
    pendingName_.reset();
}

void Engine::LoadScene(std::string_view name) {
    pendingName_ = std::string(name);
    pendingIndex_.reset();
}

bool Engine::LoadSceneNow(std::string_view name) {
    std::optional<int> index = scenes_->IndexOf(name);
    if (!index) {
        ReportError("no scene named '" + std::string(name) + "' in the scene list");
        return false;
    }
    return LoadFromList(*index);
}

bool Engine::LoadSceneNow(int index) {
    return LoadFromList(index);
}

bool Engine::LoadFromList(int index) {
    const SceneEntry* entry = scenes_->At(index);
    if (!entry) {
        ReportError("no scene at index " + std::to_string(index) + " (the list has " +
                    std::to_string(scenes_->Count()) + ")");
        return false;
    }
    try {
        Activate(scenes_->Load(*this, contentRoot_, index));
        return true;
    } catch (const SceneLoadError& e) {
        ReportError(std::string("scene not loaded: ") + e.what());
        return false;
    }
}

bool Engine::LoadSceneFromText(const std::string& jsonText, const std::string& name, int index) {
    try {
        Activate(scenes_->FromText(*this, jsonText, name, index));
        return true;
    } catch (const SceneLoadError& e) {
        ReportError(std::string("scene not loaded: ") + e.what());
        return false;
    }
}

// Leaves the waking to the caller, who first fills the scene; it does not reset the clock or save
// the store as Activate does.
Scene& Engine::NewScene(const std::string& name, int index) {
    scene_.reset();
    scene_ = std::make_unique<Scene>(*this, name, index);
    ++sceneLoads_;
    return *scene_;
}

// Queued presses are raw pointers to the old scene's buttons, so they are dropped before it is
// destroyed. The clock is reset before Awaken, because hooks run there may already read it.
void Engine::Activate(std::unique_ptr<Scene> scene) {
    // The old scene goes before the new one wakes, as one scene replaces the other.
    pressQueue_.clear();
    scene_.reset();
    scene_ = std::move(scene);
    ++sceneLoads_;
    store_->Save();
    clock_.BeginScene();
    scene_->Awaken();
}

void Engine::QueuePress(PressTarget& target) {
    pressQueue_.push_back(&target);
}

void Engine::QueuePressByName(std::string name) {
    pressByName_.push_back(std::move(name));
}

PressTarget* Engine::FindButton(std::string_view nameOrHandler) {
    if (!scene_) return nullptr;
    std::vector<PressTarget*> buttons = scene_->ComponentsOf<PressTarget>();
    // Two passes, so that a button whose object has the name wins over one that is merely bound to
    // such a handler, even if the latter comes earlier in the list.
    for (PressTarget* b : buttons)
        if (b->Object().IsShownInTree() && b->Object().Name() == nameOrHandler) return b;
    for (PressTarget* b : buttons)
        if (b->Object().IsShownInTree() && b->BoundTo(std::string(nameOrHandler))) return b;
    return nullptr;
}

void Engine::RunInputStep() {
    // Names are looked up only now, so a button that appeared after the request was queued can
    // still be found.
    for (const std::string& name : pressByName_) {
        PressTarget* b = FindButton(name);
        if (!b) {
            std::fprintf(stderr, "ballgame: frame %llu: no active button '%s' to press\n",
                         static_cast<unsigned long long>(FrameNumber()), name.c_str());
            continue;
        }
        pressQueue_.push_back(b);
    }
    pressByName_.clear();
    // Presses are taken out before any runs. One queued by a handler lands in the emptied queue
    // and waits for the next frame, and the loop never walks a vector that is growing.
    std::vector<PressTarget*> presses;
    presses.swap(pressQueue_);
    for (PressTarget* b : presses) {
        // An earlier press in this loop, or a physics hook since queueing, may have destroyed or
        // hidden the button.
        if (b->Destroyed() || !b->Object().IsShownInTree()) continue;
        if (b->Interactable())
            b->Press();
        else
            b->Refuse();
    }
}

void Engine::RunFrame(double realDeltaSeconds) {
    if (!scene_) return;
    int steps = clock_.BeginFrame(realDeltaSeconds);
    // This reference must hold until EndFrame, so code run within the frame has to ask with
    // LoadScene; LoadSceneNow would destroy the scene under it.
    Scene& scene = *scene_;
    for (int i = 0; i < steps; ++i) {
        // With two steps due, the first passes 1 and sees the frame's clock less 1/60 s, and the
        // second passes 0 and sees the clock itself.
        clock_.EnterStep(steps - 1 - i);
        scene.RunPhysicsStepHooks();
        scene.Physics().Step(clock_.FixedStep());
        scene.DispatchContacts(scene.Physics().Contacts());
    }
    clock_.LeaveSteps();
    RunInputStep();
    scene.RunStartAndFrameHooks();
    scene.RunRoutines();
    scene.EndFrame();
    if (pendingIndex_ || pendingName_) {
        // Copied and cleared before loading, so that a request made while the new scene wakes is
        // kept for the next frame instead of being wiped.
        std::optional<int> index = pendingIndex_;
        std::optional<std::string> name = pendingName_;
        pendingIndex_.reset();
        pendingName_.reset();
        if (name)
            LoadSceneNow(*name);
        else
            LoadSceneNow(*index);
    }
    // SaveSoon sets 2: the frame it is called in lowers that to 1, and the next one reaches 0 and
    // saves. Calling it again in between starts the count over.
    if (saveIn_ > 0 && --saveIn_ == 0) store_->Save();
}

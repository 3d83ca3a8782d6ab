#pragma once
// The base of every component, the engine's own (renderers, bodies, buttons) and the game's.
// A component hooks into the frame by overriding the hooks below; the engine finds out at
// compile time which hooks a type overrides and keeps per-hook lists of those components only,
// so a scene of thousands of plain colliders costs nothing in the frame loop.

#include <cassert>
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/Routine.h"

class SceneObject;
class Scene;
class Engine;
class KeyValueStore;
class Clock;
struct ComponentType;

enum HookBits : unsigned {
    kHookLoad = 1u << 0,
    kHookStart = 1u << 1,
    kHookFrame = 1u << 2,
    kHookPhysicsStep = 1u << 3,
    kHookSensor = 1u << 4,
    kHookContact = 1u << 5,
};

class Component {
  public:
    Component() = default;
    virtual ~Component() = default;

    // Game hooks, in the order a frame calls them (see Engine::RunFrame).
    virtual void OnLoad() {}
    virtual void OnStart() {}
    virtual void OnFrame() {}
    virtual void OnPhysicsStep() {}
    virtual void OnSensorEnter(SceneObject& other) { (void)other; }
    virtual void OnContact(SceneObject& other) { (void)other; }

    // Engine-side notifications, not game hooks: the owner became active or inactive in the
    // hierarchy, or was moved by code. Physics and particle components use them.
    virtual void OnActivation(bool active) { (void)active; }
    virtual void OnTransformChanged() {}
    // Once its scene is built and every field is set: what keeps it from running (named in the
    // load error), or "" when it can.
    virtual std::string LoadProblem() const { return {}; }

    SceneObject& Object() const {
        assert(object_ && "a component is used before it was added to an object");
        return *object_;
    }
    Scene& GetScene() const;
    Engine& GetEngine() const;
    KeyValueStore& Store() const;
    Clock& Time() const;
    // The registered name of this component's type, or "" for an unregistered test type.
    const std::string& TypeName() const;
    const ComponentType* Type() const { return type_; }
    bool Started() const { return started_; }
    bool Destroyed() const { return destroyed_; }
    unsigned Hooks() const { return hooks_; }

    // Starts a timed routine owned by this component: its first step runs inside this call.
    RoutineHandle StartRoutine(Routine routine);

  protected:
    // Copies carry a component's field values only; Spawn gives them a new owner.
    Component(const Component&) : Component() {}
    Component& operator=(const Component&) = delete;

  private:
    friend class SceneObject;
    friend class Scene;

    SceneObject* object_ = nullptr;
    const ComponentType* type_ = nullptr;
    unsigned hooks_ = 0;
    std::uint64_t order_ = 0;
    bool loaded_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool destroyed_ = false;
};

// Which hooks T overrides: &T::OnFrame still has the base's type when T does not override it.
template <class T>
constexpr unsigned HooksOf() {
    unsigned m = 0;
    if constexpr (!std::is_same_v<decltype(&T::OnLoad), void (Component::*)()>) m |= kHookLoad;
    if constexpr (!std::is_same_v<decltype(&T::OnStart), void (Component::*)()>) m |= kHookStart;
    if constexpr (!std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>) m |= kHookFrame;
    if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)()>)
        m |= kHookPhysicsStep;
    if constexpr (!std::is_same_v<decltype(&T::OnSensorEnter), void (Component::*)(SceneObject&)>)
        m |= kHookSensor;
    if constexpr (!std::is_same_v<decltype(&T::OnContact), void (Component::*)(SceneObject&)>)
        m |= kHookContact;
    return m;
}

#pragma once
// The scene's Box2D world. Colliders of objects without a rigid body are fixtures of one shared
// static body, so a level's thousands of static shapes add nothing to a step's cost. Contacts are
// collected during the Box2D step and handed to the scene after it, never dispatched from inside
// Box2D's callbacks.

#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "common/Vec.h"
#include "engine/core/Simulation.h"

class Collider;
class Scene;
class SceneObject;
class RigidBody;

class PhysicsWorld final : public Simulation, private b2ContactListener {
  public:
    // The world of a scene of an engine made with MakeEngine.
    static PhysicsWorld& Of(Scene& scene);

    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void SetGravity(Vec2 g) override;
    void Step(float dt) override;
    const std::vector<ContactEvent>& Contacts() const override { return contacts_; }

    b2World& World() { return *world_; }
    b2Body& StaticBody() { return *static_; }
    void MarkDirty(Collider& c);
    void Forget(Collider& c);
    void AddBody(RigidBody& b);
    void AddMover(Collider& c);
    float LastStep() const { return lastStep_; }
    void Close() override { closing_ = true; }
    bool Closing() const { return closing_; }

  private:
    void BeginContact(b2Contact* contact) override;

    std::unique_ptr<b2World> world_;
    b2Body* static_ = nullptr;
    std::vector<Collider*> dirty_;
    std::vector<Collider*> movers_;  // static colliders moved by code, on bodies of their own
    std::vector<RigidBody*> bodies_;
    std::vector<ContactEvent> contacts_;
    float lastStep_ = 1.0f / 60.0f;
    bool closing_ = false;
};

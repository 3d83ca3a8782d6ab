#pragma once
// The scene's Box2D world. Colliders of objects without a rigid body are fixtures of one shared
// static body, so a level's thousands of static shapes add nothing to a step's cost. Contacts are
// collected during the Box2D step and handed to the scene after it, never dispatched from inside
// Box2D's callbacks.

#include <box2d/box2d.h>

#include <memory>
#include <vector>

#include "common/Vec.h"

class Collider;
class SceneObject;
class RigidBody;

struct ContactEvent {
    SceneObject* a;
    SceneObject* b;
    bool sensor;  // either collider is a sensor
};

class PhysicsWorld : private b2ContactListener {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void SetGravity(Vec2 g);

    // Applies collider changes made since the last step, steps, and syncs the moving objects.
    void Step(float dt);
    // The contacts that began in the last step.
    const std::vector<ContactEvent>& Contacts() const { return contacts_; }

    b2World& World() { return *world_; }
    b2Body& StaticBody() { return *static_; }
    void MarkDirty(Collider& c);
    void Forget(Collider& c);
    void AddBody(RigidBody& b);
    void AddMover(Collider& c);
    float LastStep() const { return lastStep_; }
    // The scene is going away with its world: colliders and bodies switched off from now on
    // leave their Box2D parts to go with the world. Taking thousands of fixtures off the one
    // static body one by one would cost their square.
    void Close() { closing_ = true; }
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

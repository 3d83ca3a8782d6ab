#pragma once
// A scene's physics as the frame loop sees it: stepped at the fixed step, its contacts handed to
// the scene after each step. The physics folder provides it (PhysicsWorld, on Box2D); the engine
// makes one for each scene through what it was built with (EngineParts).

#include <vector>

#include "common/Vec.h"

class SceneObject;

struct ContactEvent {
    SceneObject* a;
    SceneObject* b;
    bool sensor;  // either collider is a sensor
};

class Simulation {
  public:
    virtual ~Simulation() = default;
    virtual void SetGravity(Vec2 g) = 0;
    // Applies collider changes made since the last step, steps, and syncs the moving objects.
    virtual void Step(float dt) = 0;
    // The contacts that began in the last step.
    virtual const std::vector<ContactEvent>& Contacts() const = 0;
    // The scene is going away with its world: what is switched off from then on leaves its
    // parts to go with the world (taking thousands off one by one would cost their square).
    virtual void Close() = 0;
};

#pragma once
// Spins its object about the screen axis at a constant rate of game time (counter-clockwise for
// positive values). A spinning collider without a body of its own turns as a kinematic one, so it
// sweeps the ball aside instead of passing through it.

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

class RotateObject : public Component {
  public:
    float RotationSpeed = 100;  // degrees per second

    static void Describe(FieldTable<RotateObject>& t);

    void OnPhysicsStep() override;

    // One physics step's worth of spin, shared with the black hole.
    static void Spin(SceneObject& object, float degreesPerSecond, float stepSeconds);
};

#pragma once
// Pulls the ball toward the hole by an inverse-square law in every physics step, wherever the
// ball is, and spins like a RotateObject.

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Ref.h"
#include "engine/physics/RigidBody.h"

class BlackHole : public Component {
  public:
    Ref<RigidBody> BlackHoleRB;
    Ref<RigidBody> BallRB;
    float G = 667.4f;
    float RotationSpeed = 100;

    static void Describe(FieldTable<BlackHole>& t);

    void OnPhysicsStep() override;

  private:
    void Attract();
};

#pragma once
// Shuttles its object for ever between where it starts and `pointB`, one leg at a time. Despite
// its name `speed` is the length of a leg in seconds: a larger value is a slower platform. A
// collider moved this way carries the ball that rides on it.

#include "common/Vec.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

class GroundMovement : public Component {
  public:
    Vec2 pointB;
    float speed = 3;

    static void Describe(FieldTable<GroundMovement>& t);

    void OnStart() override;

  private:
    Routine Shuttle();
    Routine MoveObject(SceneObject& thisTransform, Vec3 startPos, Vec3 endPos, float time);
};

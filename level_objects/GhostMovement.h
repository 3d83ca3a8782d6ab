#pragma once
// Patrols its object between `Pos1` and `Pos2` on a triangle wave of the game clock. The phase
// comes from the clock, not from the level's start, so a reloaded level finds its ghosts mid-way.
// The ghost is mirrored once at start; near the ends it may turn about its vertical axis, which
// depends on which side the scene puts `Pos1` (see OnPhysicsStep).

#include "common/Vec.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

class GhostMovement : public Component {
  public:
    // How close to an end the turn tests reach, in world units.
    static constexpr double kTurnZone = 0.4;

    Vec3 Pos1;
    Vec3 Pos2;
    float speed = 1;
    float Length = 1;

    static void Describe(FieldTable<GhostMovement>& t);

    void OnStart() override;
    void OnPhysicsStep() override;
};

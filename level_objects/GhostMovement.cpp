#include "level_objects/GhostMovement.h"

#include "common/MathUtil.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"

void GhostMovement::Describe(FieldTable<GhostMovement>& t) {
    t.Field("Pos1", &GhostMovement::Pos1);
    t.Field("Pos2", &GhostMovement::Pos2);
    t.Field("speed", &GhostMovement::speed);
    // The triangle wave divides by its height: a patrol of no height has no position.
    t.Field("Length", &GhostMovement::Length, Range::Positive());
}

void GhostMovement::OnStart() {
    Object().Rotate({0, 180, 0});
}

void GhostMovement::OnPhysicsStep() {
    SceneObject& self = Object();
    // The loader refuses a patrol of no height; one set by code stays on Pos1 rather than NaN.
    float p = Length > 0 ? PingPong(static_cast<float>(Time().StepTime()) * speed, Length) : 0.0f;
    self.SetPosition(Lerp(Pos1, Pos2, p));

    // Each test turns the ghost half way round; when both pass (Pos1 on the left, as most
    // patrols are laid out) the two turns cancel and the ghost keeps its facing. With Pos1 on the
    // right only one passes near each end, and the ghost flips there in every step. The
    // comparisons widen to double before the 0.4 is applied, which decides the zone's very edge:
    // 0.4f lies a hair above the double 0.4.
    if (static_cast<double>(self.Position().x) >= static_cast<double>(Pos1.x) - kTurnZone)
        self.Rotate({0, -180, 0});
    if (static_cast<double>(self.Position().x) <= static_cast<double>(Pos2.x) + kTurnZone)
        self.Rotate({0, 180, 0});
}

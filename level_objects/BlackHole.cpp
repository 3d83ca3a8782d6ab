#include "level_objects/BlackHole.h"

#include <cmath>

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"
#include "level_objects/RotateObject.h"

void BlackHole::Describe(FieldTable<BlackHole>& t) {
    t.Field("BlackHoleRB", &BlackHole::BlackHoleRB);
    t.Field("BallRB", &BlackHole::BallRB);
    t.Field("G", &BlackHole::G);
    t.Field("RotationSpeed", &BlackHole::RotationSpeed);
}

void BlackHole::OnPhysicsStep() {
    Attract();
    RotateObject::Spin(Object(), RotationSpeed, Time().FixedStep());
}

void BlackHole::Attract() {
    Vec2 d = BlackHoleRB->Position() - BallRB->Position();
    float r = d.Length();
    float F = G * (BlackHoleRB->Mass() * BallRB->Mass()) / (r * r);
    // With the centres (nearly) on one point the pull has no direction and no finite size. A
    // NaN or infinite force would poison the ball's body for good, so such a step pulls not at
    // all; a step later the ball has moved on.
    if (r == 0 || !std::isfinite(F)) return;
    Vec2 force = d.Normalized() * F;
    if (!std::isfinite(force.x) || !std::isfinite(force.y)) return;
    BallRB->AddForce(force);
}

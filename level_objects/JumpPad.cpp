#include "level_objects/JumpPad.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/TrailRenderer.h"
#include "level_run/BallMovement.h"

void JumpPad::Describe(FieldTable<JumpPad>& t) {
    t.Field("Ball", &JumpPad::Ball);
    t.Field("rb", &JumpPad::rb);
    t.Field("jumpPadForce", &JumpPad::jumpPadForce);
    t.Field("JumpAudio", &JumpPad::JumpAudio);
}

TrailRenderer* JumpPad::Trail() {
    return Ball->Get<TrailRenderer>();
}

void JumpPad::SetTrail(bool on) {
    if (TrailRenderer* trail = Trail()) trail->SetEnabled(on);
}

void JumpPad::OnStart() {
    // A ball without a trail or controller still launches; say once what the scene lacks.
    if (!Trail())
        GetEngine().ReportError("JumpPad: the ball '" + Ball->Name() + "' has no TrailRenderer");
    if (!Ball->Get<BallMovement>())
        GetEngine().ReportError("JumpPad: the ball '" + Ball->Name() + "' has no BallMovement");
    SetTrail(false);  // each level begins without a trail
}

void JumpPad::OnContact(SceneObject& other) {
    if (other.Tag() == kPadTag) {
        SetTrail(true);
        GetEngine().Vibrate({0.5f, 0.12f});
        // Impulses add to the velocity the ball arrives with; the launch does not replace it.
        rb->AddImpulse({0, jumpPadForce});
        rb->AddImpulse({jumpPadForce, 0});
        if (BallMovement* movement = Ball->Get<BallMovement>()) movement->JumpCount = 0;
        JumpAudio->Play();
    }
    if (other.Tag() == kGroundTag) SetTrail(false);
}

#pragma once
// On the ball: a jump pad launches the ball up and to the right, gives back both jumps of the
// double jump and switches the ball's trail on; the trail stays on until the ball next touches
// ground, so the launch's arc is drawn.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Ref.h"
#include "engine/physics/RigidBody.h"

class TrailRenderer;
class BallMovement;

class JumpPad : public Component {
  public:
    static constexpr const char* kPadTag = "JumpPad";
    static constexpr const char* kGroundTag = "Ground";

    Ref<SceneObject> Ball;
    Ref<RigidBody> rb;
    float jumpPadForce = 30;
    Ref<AudioSource> JumpAudio;

    static void Describe(FieldTable<JumpPad>& t);

    void OnStart() override;
    void OnContact(SceneObject& other) override;

  private:
    TrailRenderer* Trail();
    void SetTrail(bool on);
};

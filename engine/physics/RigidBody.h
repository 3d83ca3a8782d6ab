#pragma once
// A Box2D body on a scene object: dynamic (simulated) or kinematic (moved by code; whatever rides
// on it is carried along). Its object's position follows the body after every step; an object
// moved by code teleports a dynamic body (waking what it touches) and drives a kinematic one there
// by velocity during the next step.

#include <box2d/box2d.h>

#include "common/Vec.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

enum class BodyType { Dynamic, Kinematic };

class RigidBody final : public Component {
  public:
    BodyType bodyType = BodyType::Dynamic;
    float mass = 1.0f;
    float gravityScale = 1.0f;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    bool fixedRotation = false;
    bool continuous = false;

    static void Describe(FieldTable<RigidBody>& t);

    // A continuous force for the coming step (scaled by the step length).
    void AddForce(Vec2 force);
    // Changes the velocity at once by impulse / mass.
    void AddImpulse(Vec2 impulse);
    Vec2 Velocity() const;
    void SetVelocity(Vec2 v);
    float AngularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    float Mass() const;
    Vec2 Position() const;
    // Where the body was before the last step, for drawing between steps.
    Vec2 PreviousPosition() const { return previous_; }
    float PreviousAngle() const { return previousAngle_; }

    b2Body* Body() const { return body_; }
    b2Body& EnsureBody();
    void ApplyMass();
    void BeforeStep(float dt);
    void AfterStep();

    void OnActivation(bool active) override;
    void OnTransformChanged() override;

  private:
    b2Body* body_ = nullptr;
    bool syncing_ = false;
    bool hasTarget_ = false;
    Vec2 previous_;
    float previousAngle_ = 0;
};

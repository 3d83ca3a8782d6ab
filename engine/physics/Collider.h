#pragma once
// Colliders: circle, box, polygon and edge. The sensor and enabled flags take effect on the next
// step; a changed collider is rebuilt then, so contacts end and begin again as they should.

#include <box2d/box2d.h>

#include <cstddef>
#include <functional>
#include <vector>

#include "common/Vec.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

class PhysicsWorld;
class RigidBody;

class Collider : public Component {
  public:
    static void Describe(FieldTable<Collider>& t);

    bool IsSensor() const { return sensor_; }
    void SetSensor(bool sensor);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    Vec2 Offset() const { return offset_; }

    // Called by the world before a step: drops and makes the fixtures anew.
    void Rebuild(PhysicsWorld& world);
    void DestroyFixtures();
    bool Built() const { return !fixtures_.empty() && !switchedOff_; }
    // A static collider that code moves gets a kinematic body of its own.
    b2Body* OwnBody() const { return ownBody_; }
    void DriveOwnBody(float dt);
    void SettleOwnBody();

    void OnActivation(bool active) override;
    void OnTransformChanged() override;

  protected:
    // The collider's shapes in the frame of the body they go on, each handed to `place` (which
    // copies it into a fixture) while it lives on the stack: no shape is allocated.
    using PlaceShape = std::function<void(const b2Shape&)>;
    virtual void MakeShapes(const b2Transform& toBody, const PlaceShape& place) const = 0;
    void MarkDirty();

  private:
    bool SwitchInPlace();

    friend class PhysicsWorld;
    // Its place in the world's list of colliders to rebuild, or -1: marking and forgetting it
    // cost no search however many colliders switch at once.
    std::ptrdiff_t dirtySlot_ = -1;
    bool switchedOff_ = false;  // its fixtures stay but touch nothing
    bool sensor_ = false;
    bool enabled_ = true;
    Vec2 offset_;
    float friction_ = 0.4f;
    float restitution_ = 0.0f;
    float density_ = 1.0f;
    bool wantsOwnBody_ = false;
    std::vector<b2Fixture*> fixtures_;
    b2Body* ownBody_ = nullptr;
    b2Body* attached_ = nullptr;
};

class CircleCollider final : public Collider {
  public:
    float radius = 0.5f;
    static void Describe(FieldTable<CircleCollider>& t);

  protected:
    void MakeShapes(const b2Transform& toBody, const PlaceShape& place) const override;
};

class BoxCollider final : public Collider {
  public:
    Vec2 size{1, 1};
    static void Describe(FieldTable<BoxCollider>& t);

  protected:
    void MakeShapes(const b2Transform& toBody, const PlaceShape& place) const override;
};

// A convex polygon; more than eight points are split into a fan of pieces.
class PolygonCollider : public Collider {
  public:
    std::vector<Vec2> points;
    static void Describe(FieldTable<PolygonCollider>& t);

  protected:
    void MakeShapes(const b2Transform& toBody, const PlaceShape& place) const override;
};

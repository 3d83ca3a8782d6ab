/*
 * Turns collider settings into Box2D fixtures and keeps them in step with the scene object. Most
 * changes only mark the collider with the PhysicsWorld, and Rebuild later drops the fixtures and
 * makes them anew from the current fields; hiding the object takes them away at once. The fixtures
 * go on the object's RigidBody, on a kinematic body of the collider's own, or on the static body
 * shared by the scene. An own body is driven towards the object by velocity for a step and then
 * settled exactly on it.
 */
#include "engine/physics/Collider.h"

#include <cmath>
#include <numbers>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

// The contact list belongs to the whole body, and the static body carries the shapes of many
// colliders, so only contacts that involve f itself count.
void WakeBodiesTouching(b2Fixture* f) {
    for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) {
        b2Contact* c = e->contact;
        if (c->GetFixtureA() == f || c->GetFixtureB() == f) e->other->SetAwake(true);
    }
}
}  // namespace

void Collider::Describe(FieldTable<Collider>& t) {
    t.Field("sensor", &Collider::sensor_);
    t.Field("enabled", &Collider::enabled_);
    t.Field("offset", &Collider::offset_);
    t.Field("friction", &Collider::friction_, Range::AtLeast(0));
    t.Field("restitution", &Collider::restitution_, Range::Between(0, 1));
    t.Field("density", &Collider::density_, Range::Positive());
}

void Collider::SetSensor(bool sensor) {
    if (sensor == sensor_) return;
    sensor_ = sensor;
    MarkDirty();
}

void Collider::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    // Has to be set before SwitchInPlace, which reads the new value to choose the filter.
    enabled_ = enabled;
    if (!SwitchInPlace()) MarkDirty();
}

// Removing a fixture from the one body that holds every static shape walks that body's whole
// list, so culling thousands at once would cost their square. A static collider is switched off
// by its filter instead: it stays in place, touching nothing, until it is switched back on.
bool Collider::SwitchInPlace() {
    // A collider already waiting for a rebuild needs no switch, since Rebuild reads enabled_
    // itself; one without fixtures has nothing to filter.
    if (dirtySlot_ >= 0 || fixtures_.empty()) return false;
    if (attached_ != &PhysicsWorld::Of(Object().GetScene()).StaticBody()) return false;
    if (enabled_ != switchedOff_) return false;  // already in the state asked for
    // A default filter collides with everything of default category, as the fixtures made in
    // Rebuild do, so switching on restores their first state. A mask of 0 matches no category and
    // refuses every pair under Box2D's standard rule.
    b2Filter filter;
    if (!enabled_) filter.maskBits = 0;
    for (b2Fixture* f : fixtures_) {
        if (!enabled_) WakeBodiesTouching(f);
        f->SetFilterData(filter);
    }
    switchedOff_ = !enabled_;
    return true;
}

void Collider::MarkDirty() {
    PhysicsWorld::Of(Object().GetScene()).MarkDirty(*this);
}

// Showing waits for the next rebuild, but hiding acts immediately and also takes the collider off
// the rebuild list. An own body is only disabled, not destroyed, so that Rebuild can enable and
// reuse it.
void Collider::OnActivation(bool active) {
    PhysicsWorld& world = PhysicsWorld::Of(Object().GetScene());
    if (active) {
        world.MarkDirty(*this);
    } else if (world.Closing()) {
        fixtures_.clear();  // they go with the world
        attached_ = nullptr;
        world.Forget(*this);
    } else {
        DestroyFixtures();
        world.Forget(*this);
        if (ownBody_) ownBody_->SetEnabled(false);
    }
}

void Collider::OnTransformChanged() {
    // Moves before the first build do not count: an object placed while its scene is being set up
    // stays on the static body.
    if (fixtures_.empty() || attached_ == nullptr) return;
    PhysicsWorld& world = PhysicsWorld::Of(Object().GetScene());
    if (attached_ == &world.StaticBody()) {
        // Moved by code although it has no body: from now on it has a kinematic one.
        wantsOwnBody_ = true;
        world.MarkDirty(*this);
    }
}

void Collider::DestroyFixtures() {
    for (b2Fixture* f : fixtures_) {
        // Must come before DestroyFixture, which removes the contacts this search goes through.
        WakeBodiesTouching(f);
        f->GetBody()->DestroyFixture(f);
    }
    fixtures_.clear();
    attached_ = nullptr;
    switchedOff_ = false;
}

void Collider::Rebuild(PhysicsWorld& world) {
    // Done before the early return, so a collider that was disabled or hidden loses its old
    // fixtures and gets no new ones.
    DestroyFixtures();
    SceneObject& o = Object();
    if (!o.IsShownInTree() || !enabled_ || Destroyed()) return;
    Vec3 p = o.Position();
    float angle = o.WorldRotationZ() * kDegToRad;
    b2Body* body = nullptr;
    b2Transform toBody;
    // Identity suits a body that itself stands at the object's place; only the static body needs
    // the object's transform. For an object at (5, 2) without rotation and an offset of (1, 0), a
    // circle's centre is (1, 0) on an own body and (6, 2) on the static one.
    toBody.SetIdentity();
    RigidBody* rb = o.Get<RigidBody>();
    if (rb) {
        body = &rb->EnsureBody();
    } else if (wantsOwnBody_ || ownBody_) {
        if (!ownBody_) {
            b2BodyDef def;
            def.type = b2_kinematicBody;
            def.position = {p.x, p.y};
            def.angle = angle;
            ownBody_ = world.World().CreateBody(&def);
            // Reached only when the body is made, so later rebuilds do not add the collider a
            // second time.
            world.AddMover(*this);
        }
        ownBody_->SetEnabled(true);
        body = ownBody_;
    } else {
        body = &world.StaticBody();
        toBody.Set({p.x, p.y}, angle);  // static shapes are placed in world coordinates
    }
    MakeShapes(toBody, [&](const b2Shape& shape) {
        b2FixtureDef def;
        def.shape = &shape;
        def.isSensor = sensor_;
        def.friction = friction_;
        def.restitution = restitution_;
        def.density = density_;
        // Leads from a fixture back to its collider.
        def.userData.pointer = reinterpret_cast<uintptr_t>(this);
        fixtures_.push_back(body->CreateFixture(&def));
    });
    attached_ = body;
    body->SetAwake(true);
    // Box2D recomputes a body's mass as fixtures with density are added, so the rigid body's mass
    // has to be applied after the last one.
    if (rb) rb->ApplyMass();
}

void Collider::DriveOwnBody(float dt) {
    if (!ownBody_ || !ownBody_->IsEnabled()) return;
    Vec3 t = Object().Position();
    b2Vec2 p = ownBody_->GetPosition();
    float angle = Object().WorldRotationZ() * kDegToRad;
    // The speed that covers the gap in exactly one step: 0.1 units with a dt of 0.02 gives 5 units
    // a second. Unlike a jump, this lets contacts feel the motion. dt must not be 0.
    ownBody_->SetLinearVelocity({(t.x - p.x) / dt, (t.y - p.y) / dt});
    ownBody_->SetAngularVelocity((angle - ownBody_->GetAngle()) / dt);
    ownBody_->SetAwake(true);
}

void Collider::SettleOwnBody() {
    if (!ownBody_ || !ownBody_->IsEnabled()) return;
    Vec3 t = Object().Position();
    ownBody_->SetTransform({t.x, t.y}, Object().WorldRotationZ() * kDegToRad);
    // Otherwise the body would carry on with the speed of the last drive.
    ownBody_->SetLinearVelocity({0, 0});
    ownBody_->SetAngularVelocity(0);
}

// --- shapes ---

namespace {
b2Vec2 Apply(const b2Transform& t, Vec2 offset, Vec2 local) {
    // The offset is added before the transform, so it turns with the object.
    return b2Mul(t, b2Vec2(offset.x + local.x, offset.y + local.y));
}
}  // namespace

void CircleCollider::Describe(FieldTable<CircleCollider>& t) {
    t.Inherit<Collider>();
    t.Field("radius", &CircleCollider::radius, Range::Positive());
}

void CircleCollider::MakeShapes(const b2Transform& toBody, const PlaceShape& place) const {
    b2CircleShape c;
    c.m_radius = radius;
    c.m_p = Apply(toBody, Offset(), {0, 0});
    place(c);
}

void BoxCollider::Describe(FieldTable<BoxCollider>& t) {
    t.Inherit<Collider>();
    t.Field("size", &BoxCollider::size);
}

void BoxCollider::MakeShapes(const b2Transform& toBody, const PlaceShape& place) const {
    // A negative size gives the same box as the positive one.
    float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    b2Vec2 v[4] = {Apply(toBody, Offset(), {-hx, -hy}), Apply(toBody, Offset(), {hx, -hy}),
                   Apply(toBody, Offset(), {hx, hy}), Apply(toBody, Offset(), {-hx, hy})};
    b2PolygonShape p;
    p.Set(v, 4);
    place(p);
}

void PolygonCollider::Describe(FieldTable<PolygonCollider>& t) {
    t.Inherit<Collider>();
    t.Field("points", &PolygonCollider::points);
}

void PolygonCollider::MakeShapes(const b2Transform& toBody, const PlaceShape& place) const {
    if (points.size() < 3) return;
    // Box2D takes at most eight vertices a polygon: larger ones become a fan from point 0.
    for (std::size_t start = 1; start + 1 < points.size(); start += b2_maxPolygonVertices - 2) {
        // Each piece holds point 0 and up to seven others, and the next starts at the last point
        // used, so neighbours share an edge and leave no gap. Ten points give 0 with 1 to 7, then
        // 0 with 7 to 9.
        b2Vec2 v[b2_maxPolygonVertices];
        std::size_t n = 0;
        v[n++] = Apply(toBody, Offset(), points[0]);
        for (std::size_t i = start; i < points.size() && n < b2_maxPolygonVertices; ++i)
            v[n++] = Apply(toBody, Offset(), points[i]);
        if (n < 3) break;
        b2PolygonShape p;
        p.Set(v, static_cast<int32>(n));
        place(p);
        if (start + n - 1 >= points.size()) break;
    }
}

/*
 * Ties a scene object to a Box2D body, which EnsureBody makes on first need. BeforeStep saves the
 * old pose for drawing and gives a kinematic body the velocity that reaches its object; AfterStep
 * writes a simulated pose back to the object. In the other direction, OnTransformChanged takes
 * moves made by code to the body. syncing_ keeps these two directions from feeding each other, and
 * hasTarget_ marks a kinematic move still to be made.
 */
#include "engine/physics/RigidBody.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace {
// Scene angles are in degrees and Box2D's in radians: dividing 90 by this gives about 1.5708.
constexpr float kRadToDeg = 57.29577951308232f;
}

void RigidBody::Describe(FieldTable<RigidBody>& t) {
    t.Enum("bodyType", &RigidBody::bodyType,
           {{"dynamic", BodyType::Dynamic}, {"kinematic", BodyType::Kinematic}});
    t.Field("mass", &RigidBody::mass, Range::Positive());
    t.Field("gravityScale", &RigidBody::gravityScale);
    t.Field("linearDamping", &RigidBody::linearDamping, Range::AtLeast(0));
    t.Field("angularDamping", &RigidBody::angularDamping, Range::AtLeast(0));
    t.Field("fixedRotation", &RigidBody::fixedRotation);
    t.Field("continuous", &RigidBody::continuous);
    t.State("velocity", [](const RigidBody& b) { return b.Velocity(); });
    t.State("angularVelocity", [](const RigidBody& b) { return b.AngularVelocity(); });
}

b2Body& RigidBody::EnsureBody() {
    if (body_) return *body_;
    SceneObject& o = Object();
    Vec3 p = o.Position();
    b2BodyDef def;
    def.type = bodyType == BodyType::Dynamic ? b2_dynamicBody : b2_kinematicBody;
    def.position = {p.x, p.y};
    def.angle = o.WorldRotationZ() / kRadToDeg;
    def.gravityScale = gravityScale;
    def.linearDamping = linearDamping;
    def.angularDamping = angularDamping;
    def.fixedRotation = fixedRotation;
    def.bullet = continuous;
    def.enabled = o.IsShownInTree();
    PhysicsWorld& world = PhysicsWorld::Of(o.GetScene());
    body_ = world.World().CreateBody(&def);
    // Starts at the current pose, so that drawing before the first step does not slide in from the
    // origin.
    previous_ = {p.x, p.y};
    previousAngle_ = def.angle * kRadToDeg;
    world.AddBody(*this);
    ApplyMass();
    return *body_;
}

// Box2D works out mass again from the fixtures when they change, so this has to run after such a
// change. With shapes giving mass 4 and inertia 2, an authored mass of 1 scales by 0.25 and leaves
// inertia 0.5.
void RigidBody::ApplyMass() {
    if (!body_ || bodyType != BodyType::Dynamic) return;
    b2MassData md;
    body_->GetMassData(&md);
    // Shapes give the distribution; the authored mass gives the amount.
    float scale = md.mass > 0 ? mass / md.mass : 1.0f;
    md.mass = mass;
    md.I = md.I > 0 ? md.I * scale : mass * 0.125f;
    body_->SetMassData(&md);
}

void RigidBody::AddForce(Vec2 f) {
    EnsureBody().ApplyForceToCenter({f.x, f.y}, true);
}

void RigidBody::AddImpulse(Vec2 i) {
    EnsureBody().ApplyLinearImpulseToCenter({i.x, i.y}, true);
}

Vec2 RigidBody::Velocity() const {
    if (!body_) return {};
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void RigidBody::SetVelocity(Vec2 v) {
    b2Body& b = EnsureBody();
    b.SetLinearVelocity({v.x, v.y});
    // Box2D itself wakes a body only for a nonzero velocity; this covers zero too.
    b.SetAwake(true);
}

float RigidBody::AngularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : 0.0f;
}

void RigidBody::SetAngularVelocity(float degreesPerSecond) {
    b2Body& b = EnsureBody();
    b.SetAngularVelocity(degreesPerSecond / kRadToDeg);
    if (degreesPerSecond != 0) b.SetAwake(true);
}

// Box2D gives kinematic bodies no mass; the game's black holes still pull by the authored one.
float RigidBody::Mass() const {
    return body_ && bodyType == BodyType::Dynamic ? body_->GetMass() : mass;
}

Vec2 RigidBody::Position() const {
    if (!body_) return Object().Position().XY();
    b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

void RigidBody::OnActivation(bool active) {
    if (active) {
        EnsureBody().SetEnabled(true);
        // The object may have moved while the body was disabled. A dynamic body jumps to it now, a
        // kinematic one travels there in the next step.
        OnTransformChanged();
    } else if (body_ && !PhysicsWorld::Of(Object().GetScene()).Closing()) {
        body_->SetEnabled(false);
    }
}

namespace {
// A sleeping neighbour would otherwise hang in place after its support is teleported away. The
// list still holds the old neighbours here, as Box2D drops outdated contacts while stepping.
void WakeTouching(b2Body& body) {
    for (b2ContactEdge* e = body.GetContactList(); e; e = e->next) e->other->SetAwake(true);
}
}  // namespace

void RigidBody::OnTransformChanged() {
    // The second test stops the position written by AfterStep from coming back as a teleport.
    if (!body_ || syncing_) return;
    Vec3 p = Object().Position();
    float angle = Object().WorldRotationZ() / kRadToDeg;
    if (bodyType == BodyType::Dynamic) {
        body_->SetTransform({p.x, p.y}, angle);
        body_->SetAwake(true);
        WakeTouching(*body_);
        previous_ = {p.x, p.y};  // a teleport is not drawn as a slide
    } else {
        hasTarget_ = true;  // reached by velocity during the next step, carrying riders
    }
}

namespace {
// The velocity of a moving body this one stands on (a platform), or zero.
b2Vec2 CarrierVelocity(b2Body& body) {
    for (b2ContactEdge* e = body.GetContactList(); e; e = e->next) {
        b2Contact* c = e->contact;
        // Box2D keeps a contact as soon as two bounding boxes overlap, so touching has to be
        // checked; sensors carry nothing.
        if (!c->IsTouching() || c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor())
            continue;
        if (e->other->GetType() == b2_kinematicBody) return e->other->GetLinearVelocity();
    }
    return {0, 0};
}
}  // namespace

void RigidBody::BeforeStep(float dt) {
    if (!body_ || !body_->IsEnabled()) return;
    b2Vec2 p = body_->GetPosition();
    previous_ = {p.x, p.y};
    previousAngle_ = body_->GetAngle() * kRadToDeg;
    if (bodyType == BodyType::Dynamic && linearDamping > 0) {
        // Damping stands in for rolling resistance, which acts against the speed over what the
        // body rolls on: on a moving platform, give back the damping of the platform's speed.
        b2Vec2 carrier = CarrierVelocity(*body_);
        // With mass 2, dt 0.02, damping 0.5 and a platform at speed 3, the impulse is 0.06. That
        // adds 0.03 to the speed, about what damping takes from a body moving at 3.
        if (carrier.x != 0 || carrier.y != 0)
            body_->ApplyLinearImpulseToCenter(body_->GetMass() * dt * linearDamping * carrier,
                                              true);
    }
    if (hasTarget_ && bodyType == BodyType::Kinematic) {
        Vec3 t = Object().Position();
        float angle = Object().WorldRotationZ() / kRadToDeg;
        // The whole distance is covered in one step, so 0.5 units in 0.02 seconds needs a speed of
        // 25. dt must be above zero.
        body_->SetLinearVelocity({(t.x - p.x) / dt, (t.y - p.y) / dt});
        body_->SetAngularVelocity((angle - body_->GetAngle()) / dt);
        body_->SetAwake(true);
    }
}

void RigidBody::AfterStep() {
    if (!body_ || !body_->IsEnabled()) return;
    if (hasTarget_ && bodyType == BodyType::Kinematic) {
        // Land exactly on the target and stop until code moves it again.
        Vec3 t = Object().Position();
        body_->SetTransform({t.x, t.y}, Object().WorldRotationZ() / kRadToDeg);
        body_->SetLinearVelocity({0, 0});
        body_->SetAngularVelocity(0);
        hasTarget_ = false;
        // The object already stands on the target, so there is nothing to write back.
        return;
    }
    b2Vec2 p = body_->GetPosition();
    syncing_ = true;
    Object().SetPositionFromPhysics({p.x, p.y}, body_->GetAngle() * kRadToDeg);
    syncing_ = false;
}

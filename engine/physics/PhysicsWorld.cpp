/*
 * Runs the Box2D simulation one step at a time. Step rebuilds the queued colliders, turns moves
 * made by code into velocities, lets Box2D simulate, and then has the bodies and movers settle on
 * the result. The lists hold plain pointers and own nothing. BeginContact runs inside the Box2D
 * step and only records pairs in contacts_.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"

PhysicsWorld& PhysicsWorld::Of(Scene& scene) {
    return static_cast<PhysicsWorld&>(scene.Physics());  // the only simulation the engine makes
}

PhysicsWorld::PhysicsWorld() : world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))) {
    world_->SetContactListener(this);
    b2BodyDef def;
    def.type = b2_staticBody;
    static_ = world_->CreateBody(&def);
}

PhysicsWorld::~PhysicsWorld() {
    world_->SetContactListener(nullptr);
}

void PhysicsWorld::SetGravity(Vec2 g) {
    world_->SetGravity({g.x, g.y});
}

void PhysicsWorld::MarkDirty(Collider& c) {
    if (c.dirtySlot_ >= 0) return;
    c.dirtySlot_ = static_cast<std::ptrdiff_t>(dirty_.size());
    dirty_.push_back(&c);
}

// The slot is set to null, not erased, because every queued collider stores its own index:
// forgetting slot 1 of three leaves slot 2 correct.
void PhysicsWorld::Forget(Collider& c) {
    if (c.dirtySlot_ >= 0) dirty_[static_cast<std::size_t>(c.dirtySlot_)] = nullptr;
    c.dirtySlot_ = -1;
    movers_.erase(std::remove(movers_.begin(), movers_.end(), &c), movers_.end());
}

void PhysicsWorld::AddBody(RigidBody& b) {
    if (std::find(bodies_.begin(), bodies_.end(), &b) == bodies_.end()) bodies_.push_back(&b);
}

void PhysicsWorld::AddMover(Collider& c) {
    if (std::find(movers_.begin(), movers_.end(), &c) == movers_.end()) movers_.push_back(&c);
}

void PhysicsWorld::Step(float dt) {
    lastStep_ = dt;
    std::vector<Collider*> dirty;
    dirty.swap(dirty_);
    // Slots are reset before the first Rebuild, since they index the list just swapped out; a
    // collider marked during a rebuild joins the next step's queue.
    for (Collider* c : dirty)
        if (c) c->dirtySlot_ = -1;
    for (Collider* c : dirty)
        if (c) c->Rebuild(*this);
    // Movers first, so that what rides on them sees this step's platform speed.
    for (Collider* c : movers_) c->DriveOwnBody(dt);
    for (RigidBody* b : bodies_)
        if (b->bodyType == BodyType::Kinematic) b->BeforeStep(dt);
    // Dynamic bodies come after kinematic ones because they read the velocity those were just
    // given.
    for (RigidBody* b : bodies_)
        if (b->bodyType == BodyType::Dynamic) b->BeforeStep(dt);
    contacts_.clear();
    world_->Step(dt, 8, 3);
    for (RigidBody* b : bodies_) b->AfterStep();
    for (Collider* c : movers_) c->SettleOwnBody();
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    auto* a = reinterpret_cast<Collider*>(fa->GetUserData().pointer);
    auto* b = reinterpret_cast<Collider*>(fb->GetUserData().pointer);
    // A fixture without a collider in its user data reports no contact.
    if (!a || !b) return;
    contacts_.push_back({&a->Object(), &b->Object(), fa->IsSensor() || fb->IsSensor()});
}

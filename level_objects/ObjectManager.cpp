#include "level_objects/ObjectManager.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Renderer.h"

namespace {
// A tagged object that lacks one of the parts is culled by the parts it has: a decoration tagged
// "Danger" without a collider is still hidden, and grounds that never leave the 200 units need no
// rigid body at all.

void Danger(SceneObject& o, bool near) {
    if (auto* sprite = o.Get<SpriteRenderer>()) sprite->enabled = near;
    if (auto* collider = o.Get<Collider>()) collider->SetEnabled(near);
}

void Ground(SceneObject& o, bool near) {
    if (auto* mesh = o.Get<MeshRenderer>()) mesh->enabled = near;
    // Coming back near does not give the spin back: a far ground stays stopped for good.
    if (!near) {
        if (auto* body = o.Get<RigidBody>()) body->SetAngularVelocity(0);
    }
}

void Coin(SceneObject& o, bool near) {
    if (auto* sprite = o.Get<SpriteRenderer>()) sprite->enabled = near;
    if (auto* collider = o.Get<CircleCollider>()) collider->SetEnabled(near);
}

void Lava(SceneObject& o, bool near) {
    // A stopped effect lets its live particles run out rather than cutting them off.
    if (auto* effect = o.Get<ParticleEffect>()) near ? effect->Play() : effect->Stop();
}
}  // namespace

const std::array<ObjectManager::Rule, 4> ObjectManager::kRules = {{
    {"Danger", 40.0f, "Dangers", &ObjectManager::Dangers, &Danger},
    {"Ground", 200.0f, "Grounds", &ObjectManager::Grounds, &Ground},
    {"Coin", 40.0f, "Coins", &ObjectManager::Coins, &Coin},
    {"LavaParticleSystem", 100.0f, "LavaParticleSystems", &ObjectManager::LavaParticleSystems,
     &Lava},
}};

void ObjectManager::Describe(FieldTable<ObjectManager>& t) {
    t.Field("Ball", &ObjectManager::Ball);
    for (const Rule& rule : kRules) t.Field(rule.field, rule.found);
}

void ObjectManager::OnFrame() {
    const float ballX = Ball->Position().x;
    for (const Rule& rule : kRules) RunRule(rule, ballX);
}

void ObjectManager::RunRule(const Rule& rule, float ballX) {
    GetScene().FindTagged(rule.tag, search_);
    std::vector<Ref<SceneObject>>& found = this->*rule.found;
    found.assign(search_.begin(), search_.end());
    for (SceneObject* o : search_) {
        const float x = o->Position().x;
        // Level with the ball: neither near nor far, the object keeps last frame's state.
        if (x == ballX) continue;
        const float d = x > ballX ? x - ballX : ballX - x;
        rule.apply(*o, !(d > rule.distance));
    }
}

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

// A far ground's body is stopped again in every frame: something may have set it spinning.
bool FarBody(SceneObject& o, bool near) {
    return !near && o.Get<RigidBody>() != nullptr;
}

void Lava(SceneObject& o, bool near) {
    // A stopped effect lets its live particles run out rather than cutting them off.
    if (auto* effect = o.Get<ParticleEffect>()) near ? effect->Play() : effect->Stop();
}

// Playing again starts an effect that ran its course, so such lava is played in every frame.
bool EndsByItself(SceneObject& o, bool near) {
    auto* effect = o.Get<ParticleEffect>();
    return near && effect && effect->EndsByItself();
}
}  // namespace

const std::array<ObjectManager::Rule, 4> ObjectManager::kRules = {{
    {"Danger", 40.0f, "Dangers", &ObjectManager::Dangers, &Danger, nullptr},
    {"Ground", 200.0f, "Grounds", &ObjectManager::Grounds, &Ground, &FarBody},
    {"Coin", 40.0f, "Coins", &ObjectManager::Coins, &Coin, nullptr},
    {"LavaParticleSystem", 100.0f, "LavaParticleSystems", &ObjectManager::LavaParticleSystems,
     &Lava, &EndsByItself},
}};

void ObjectManager::Describe(FieldTable<ObjectManager>& t) {
    t.Field("Ball", &ObjectManager::Ball);
    for (const Rule& rule : kRules) t.Field(rule.field, rule.found);
}

void ObjectManager::OnStart() {
    OnFrame();
}

void ObjectManager::OnFrame() {
    const float ballX = Ball->Position().x;
    if (indices_.empty())
        for (const Rule& rule : kRules)
            indices_.emplace_back(
                CullingIndex::Switch{rule.distance, rule.apply, rule.keepsApplying});
    NoteMovers();
    if (GetScene().TaggedVersion() != version_) Refresh();
    for (CullingIndex& index : indices_) index.Run(ballX);
}

namespace {
// Where a watched object sits: its rule and its place in that rule's search, in one number.
std::uint32_t MarkOf(std::size_t rule, std::size_t item) {
    return static_cast<std::uint32_t>(item * ObjectManager::kRules.size() + rule + 1);
}
}  // namespace

// The scene's objects changed: each tag is searched again. A tag that only lost objects lets them
// go; one that gained or reordered them starts over (every one of its objects is switched in this
// frame's run). A part added anywhere starts every tag over: culling may find a collider or a
// sprite it did not have before.
void ObjectManager::Refresh() {
    Scene& scene = GetScene();
    version_ = scene.TaggedVersion();
    const bool newParts = scene.ComponentsMade() != componentsMade_;
    componentsMade_ = scene.ComponentsMade();
    stale_.assign(kRules.size(), 0);
    searches_.resize(kRules.size());
    for (std::size_t r = 0; r < kRules.size(); ++r) {
        scene.FindTagged(kRules[r].tag, searches_[r]);
        if (!newParts && indices_[r].Follow(searches_[r], left_)) {
            for (SceneObject* o : left_) scene.WatchMoves(*o, 0);
            if (!left_.empty())
                (this->*kRules[r].found).assign(searches_[r].begin(), searches_[r].end());
            continue;
        }
        stale_[r] = 1;
        // Stop watching first: an object that changed its tag is watched again by its new rule.
        for (std::size_t i = 0; i < indices_[r].Size(); ++i) scene.WatchMoves(indices_[r].At(i), 0);
    }
    for (std::size_t r = 0; r < kRules.size(); ++r) {
        if (!stale_[r]) continue;
        const std::vector<SceneObject*>& found = searches_[r];
        (this->*kRules[r].found).assign(found.begin(), found.end());
        indices_[r].Reset(found);  // reads every position now
        for (std::size_t i = 0; i < found.size(); ++i) scene.WatchMoves(*found[i], MarkOf(r, i));
    }
}

void ObjectManager::NoteMovers() {
    Scene& scene = GetScene();
    scene.TakeMoved(moved_);
    for (SceneObject* o : moved_) {
        const std::uint32_t mark = o->MoveMark();
        if (mark == 0) continue;
        const std::size_t rule = (mark - 1) % kRules.size(), item = (mark - 1) / kRules.size();
        indices_[rule].NoteMover(item);
        scene.WatchMoves(*o, 0);  // looked at in every frame from now on
    }
}

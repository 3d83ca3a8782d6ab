/*
 * Keeps an object's place, turn, tag and shown state within its parent tree and passes changes on
 * to the scene. World values are worked out on demand by walking up the parents, while the shown
 * state is stored and pushed down to the children. Moves made by code notify the object's
 * components and its whole subtree; moves from physics notify only the subtree.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <numbers>

#include "engine/core/Scene.h"

SceneObject::SceneObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetTag(std::string tag) {
    if (tag == tag_) return;
    std::string old = std::move(tag_);
    tag_ = std::move(tag);
    scene_.OnTagChanged(*this, old);
}

void SceneObject::Show(bool active) {
    if (active == shown_) return;
    shown_ = active;
    UpdateShownInTree(parent_ ? parent_->shownInTree_ : true);
}

// An object shown under a hidden parent stays hidden here without any notice; it gets one when the
// parent's own change walks down to it.
void SceneObject::UpdateShownInTree(bool parentActive) {
    bool now = parentActive && shown_;
    if (now != shownInTree_) {
        shownInTree_ = now;
        ++scene_.shownVersion_;
        scene_.OnActivationChanged(*this, now);
    }
    for (SceneObject* child : children_) child->UpdateShownInTree(now);
}

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;

Vec3 RotateZ(Vec3 v, float degrees) {
    if (degrees == 0) return v;
    float c = std::cos(degrees * kDegToRad), s = std::sin(degrees * kDegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

Vec3 SceneObject::Position() const {
    if (!parent_) return localPosition_;
    return parent_->Position() + RotateZ(localPosition_, parent_->WorldRotationZ());
}

void SceneObject::SetPosition(Vec3 p) {
    if (!parent_) {
        SetLocalPosition(p);
        return;
    }
    // Undoes Position: with the parent at (10, 0) turned 90 degrees, world (10, 2) gives rel (0,
    // 2) and local (2, 0).
    Vec3 rel = p - parent_->Position();
    SetLocalPosition(RotateZ(rel, -parent_->WorldRotationZ()));
}

void SceneObject::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    NotifyTransformChanged();
}

void SceneObject::SetRotation(Vec3 r) {
    rotation_ = r;
    NotifyTransformChanged();
}

float SceneObject::WorldRotationZ() const {
    return rotation_.z + (parent_ ? parent_->WorldRotationZ() : 0.0f);
}

// Two mirrorings cancel out, hence the != with the parent. A y turn of -540 folds to 180 and
// counts as mirrored; exactly 90 does not.
bool SceneObject::Mirrored() const {
    float y = std::fmod(std::fabs(rotation_.y), 360.0f);
    bool own = y > 90.0f && y < 270.0f;
    return parent_ ? own != parent_->Mirrored() : own;
}

void SceneObject::SetPositionFromPhysics(Vec2 p, float rotationZ) {
    // The physics is flat, so the depth is read back before the local position is overwritten.
    Vec3 world{p.x, p.y, Position().z};
    if (parent_) {
        Vec3 rel = world - parent_->Position();
        localPosition_ = RotateZ(rel, -parent_->WorldRotationZ());
        rotation_.z = rotationZ - parent_->WorldRotationZ();
    } else {
        localPosition_ = world;
        rotation_.z = rotationZ;
    }
    scene_.NoteMoved(*this);
    // Children without bodies of their own follow their parent's body.
    for (SceneObject* child : children_) child->NotifyTransformChanged();
}

void SceneObject::NotifyTransformChanged() {
    scene_.NoteMoved(*this);
    for (auto& c : components_) c->OnTransformChanged();
    for (SceneObject* child : children_) child->NotifyTransformChanged();
}

void SceneObject::Attach(std::unique_ptr<Component> c, unsigned hooks) {
    Component& ref = *c;
    ref.object_ = this;
    components_.push_back(std::move(c));
    // A kept nullptr for this kind would otherwise hide the new component from Get.
    ForgetLookups();
    scene_.Register(*this, ref, hooks);
}

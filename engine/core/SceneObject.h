#pragma once
// A scene object: name, tag, active flag, position and rotation, children and components.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "common/Vec.h"
#include "engine/core/Component.h"

class Scene;

class SceneObject {
  public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag);

    // Own flag, and whether it and all its parents are active.
    bool IsShown() const { return shown_; }
    bool IsShownInTree() const { return shownInTree_; }
    void Show(bool active);

    // World position; moving an object moves its body and its children.
    Vec3 Position() const;
    void SetPosition(Vec3 p);
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p);
    // Rotation in degrees as turns about the object's own x, y and z axes.
    Vec3 Rotation() const { return rotation_; }
    void SetRotation(Vec3 r);
    void Rotate(Vec3 deltaDegrees) { SetRotation(rotation_ + deltaDegrees); }
    // Turn about the screen axis in the world, parents included.
    float WorldRotationZ() const;
    // Drawn mirrored left to right: turned half way about its own y axis.
    bool Mirrored() const;

    SceneObject* Parent() const { return parent_; }
    const std::vector<SceneObject*>& Children() const { return children_; }

    // The first component that is a T. The answer for each T is kept until a component is
    // added, so the frame's lookups (culling, contacts) cost a short scan and no type cast.
    template <class T>
    T* Get() const {
        if (destroyed_) return nullptr;
        const void* kind = KindOf<T>();
        for (std::size_t i = 0; i < lookupCount_; ++i)
            if (lookups_[i].kind == kind) return static_cast<T*>(lookups_[i].found);
        T* found = nullptr;
        for (auto& c : components_) {
            Component* part = c.get();
            // A final type is found by its exact type, without the cast's walk of the hierarchy.
            if constexpr (std::is_final_v<T>)
                found = typeid(*part) == typeid(T) ? static_cast<T*>(part) : nullptr;
            else
                found = dynamic_cast<T*>(part);
            if (found) break;
        }
        if (lookupCount_ < lookups_.size()) lookups_[lookupCount_++] = {kind, found};
        return found;
    }
    template <class T>
    T* FindInTree() const;

    template <class T, class... Args>
    T& Add(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned), HooksOf<T>());
        return ref;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    Scene& GetScene() const { return scene_; }
    std::uint64_t Id() const { return id_; }
    bool Destroyed() const { return destroyed_; }
    // Where a scene file's references find this object: its "id", or its path of names.
    const std::string& FileId() const { return fileId_; }
    // The mark its moves are watched with (Scene::WatchMoves), 0 when they are not.
    std::uint32_t MoveMark() const { return moveMark_; }
    void SetFileId(std::string id) { fileId_ = std::move(id); }

    // Used by the physics adaptor after a step: moves without telling the body.
    void SetPositionFromPhysics(Vec2 p, float rotationZ);

  private:
    friend class Scene;

    struct Lookup {
        const void* kind;
        void* found;
    };
    // One address per type asked for, the same in every file.
    template <class T>
    static const void* KindOf() {
        static const char kind = 0;
        return &kind;
    }

    void Attach(std::unique_ptr<Component> c, unsigned hooks);
    void UpdateShownInTree(bool parentActive);
    void NotifyTransformChanged();

    Scene& scene_;
    std::string name_;
    std::string tag_;
    std::string fileId_;
    std::uint64_t id_ = 0;
    bool shown_ = true;
    bool shownInTree_ = true;
    bool destroyed_ = false;
    bool moveNoted_ = false;
    std::uint32_t moveMark_ = 0;
    Vec3 localPosition_;
    Vec3 rotation_;
    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    // The kinds asked for and what was found, nullptr too, until a part is added. Held in the
    // object: a level's first frame asks ten thousand objects for their parts, and an allocation
    // each cost more than the answers. An object asked for more kinds finds the rest each time.
    void ForgetLookups() { lookupCount_ = 0; }
    mutable std::array<Lookup, 6> lookups_{};
    mutable std::uint8_t lookupCount_ = 0;
};

template <class T>
T* SceneObject::FindInTree() const {
    if (T* t = Get<T>()) return t;
    for (SceneObject* child : children_)
        if (T* t = child->FindInTree<T>()) return t;
    return nullptr;
}

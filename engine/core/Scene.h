#pragma once
// A loaded scene: its objects in scene order, the tag index, the per-hook lists, the routines and
// the physics world. Destruction requests are carried out at the end of the frame; until then a
// destroyed object stays readable.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "common/Vec.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"

class Engine;
class Simulation;
struct ContactEvent;

class Scene {
  public:
    Scene(Engine& engine, std::string name, int index);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& GetEngine() const { return engine_; }
    const std::string& Name() const { return name_; }
    int Index() const { return index_; }

    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // A copy of the object and its children at a world position and rotation.
    SceneObject& Spawn(const SceneObject& original, Vec3 position, Vec3 rotation);
    // Carried out at the end of the frame; the object stays readable until then.
    void Destroy(SceneObject& object);

    // Grows whenever an object or a component is added or destroyed: what a component caches
    // about the objects around it holds while this stays the same.
    std::uint64_t TreeVersion() const { return treeVersion_; }
    // Grows whenever what FindTagged finds may have changed: the tree changed, an object was
    // shown or hidden, or its tag changed.
    std::uint64_t TaggedVersion() const { return treeVersion_ + shownVersion_; }

    // Active objects with exactly this tag, in the order they joined the scene. Costs the number
    // of objects carrying the tag, not the size of the scene.
    std::vector<SceneObject*> FindTagged(std::string_view tag) const;
    void FindTagged(std::string_view tag, std::vector<SceneObject*>& out) const;
    // The first active object of that name, or nullptr.
    SceneObject* Find(std::string_view name) const;
    SceneObject* FindByFileId(std::string_view id) const;
    // Every live object (active or not) in scene order.
    const std::vector<SceneObject*>& Objects() const { return order_; }
    // Every live component of a kind in scene order. The search is kept per kind: buttons
    // pressed by name look theirs up in a frame of play.
    template <class T>
    std::vector<T*> ComponentsOf() const;

    // Objects whose moves are watched are listed once when they first move, by code, by their
    // body or with a parent, until the list is taken. One reader (distance culling) takes it each
    // frame; what it does not take it does not see again. The watcher's mark (not 0; 0 stops
    // watching) tells it where it keeps the object, without a search.
    void WatchMoves(SceneObject& object, std::uint32_t mark);
    void TakeMoved(std::vector<SceneObject*>& out);
    // Grows with every component made: a part found missing before may be there now.
    std::uint64_t ComponentsMade() const { return nextOrder_; }

    Simulation& Physics() { return *physics_; }
    RoutineScheduler& Routines() { return *routines_; }

    // The frame's phases, called by the engine in the order of Engine::RunFrame.
    void Awaken();  // after a scene file was read: load hooks, then start hooks
    void RunPhysicsStepHooks();
    void DispatchContacts(const std::vector<ContactEvent>& contacts);
    void RunStartAndFrameHooks();
    void RunRoutines();
    void EndFrame();
    bool Awake() const { return awake_; }

  private:
    friend class SceneObject;

    void Register(SceneObject& owner, Component& c, unsigned hooks);
    void OnActivationChanged(SceneObject& object, bool active);
    void OnTagChanged(SceneObject& object, const std::string& oldTag);
    void NoteMoved(SceneObject& object);
    void RunStarts();
    void CarryOutDestruction(SceneObject& object);
    SceneObject& CopyTree(const SceneObject& original, SceneObject* parent,
                          std::vector<std::pair<const SceneObject*, SceneObject*>>& map);

    Engine& engine_;
    std::string name_;
    int index_;
    bool awake_ = false;
    std::uint64_t nextId_ = 1;
    std::uint64_t nextOrder_ = 1;
    std::vector<std::unique_ptr<SceneObject>> storage_;  // destroyed ones too, until unload
    std::vector<SceneObject*> order_;
    std::vector<Component*> components_;
    // Looked up by a string_view without building a string: culling searches four tags a frame.
    struct TagHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view tag) const {
            return std::hash<std::string_view>{}(tag);
        }
    };
    std::unordered_map<std::string, std::vector<SceneObject*>, TagHash, std::equal_to<>> byTag_;
    std::vector<Component*> frameList_;
    std::vector<Component*> physicsList_;
    std::vector<Component*> pendingStart_;
    std::vector<SceneObject*> destroyQueue_;
    bool listsDirty_ = false;
    std::uint64_t treeVersion_ = 0;
    std::uint64_t shownVersion_ = 0;
    std::vector<SceneObject*> moved_;
    struct KindList {
        std::uint64_t version = ~std::uint64_t{0};
        std::vector<void*> found;  // each a T* of the kind it is kept under
    };
    mutable std::unordered_map<std::type_index, KindList> byKind_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<Simulation> physics_;
};

template <class T>
std::vector<T*> Scene::ComponentsOf() const {
    // Kept until a component is made: destroyed ones stay readable until the scene goes, so the
    // list only has to skip them.
    KindList& kind = byKind_[std::type_index(typeid(T))];
    if (kind.version != nextOrder_) {
        kind.found.clear();
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c)) kind.found.push_back(t);
        kind.version = nextOrder_;
    }
    std::vector<T*> out;
    out.reserve(kind.found.size());
    for (void* t : kind.found)
        if (!static_cast<T*>(t)->Destroyed()) out.push_back(static_cast<T*>(t));
    return out;
}

#include "engine/core/Scene.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene_file/ComponentRegistry.h"

Scene::Scene(Engine& engine, std::string name, int index)
    : engine_(engine),
      name_(std::move(name)),
      index_(index),
      routines_(std::make_unique<RoutineScheduler>(engine.Time())),
      physics_(std::make_unique<PhysicsWorld>()) {}

Scene::~Scene() {
    // Routines first (their frames point at components), then the bodies, then the objects.
    routines_.reset();
    for (Component* c : components_) c->OnActivation(false);
    storage_.clear();
    physics_.reset();
}

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& obj = *owned;
    ++treeVersion_;
    obj.id_ = nextId_++;
    storage_.push_back(std::move(owned));
    order_.push_back(&obj);
    byTag_[obj.tag_].push_back(&obj);
    if (parent) {
        obj.parent_ = parent;
        parent->children_.push_back(&obj);
        obj.activeInHierarchy_ = parent->activeInHierarchy_;
    }
    return obj;
}

void Scene::Register(GameObject& owner, Component& c, unsigned hooks) {
    c.hooks_ = hooks;
    c.order_ = nextOrder_++;
    ++treeVersion_;
    if (!c.type_) c.type_ = engine_.Registry().FindByType(typeid(c));
    components_.push_back(&c);
    if (hooks & kHookFrame) frameList_.push_back(&c);
    if (hooks & kHookPhysicsStep) physicsList_.push_back(&c);
    // A component added to a running scene wakes up as one loaded with it would.
    if (awake_ && owner.ActiveInHierarchy()) {
        c.OnActivation(true);
        if (!c.loaded_) {
            c.loaded_ = true;
            if (hooks & kHookLoad) c.OnLoad();
        }
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            pendingStart_.push_back(&c);
        }
    }
}

void Scene::OnActivationChanged(GameObject& object, bool active) {
    if (!awake_ || object.destroyed_) return;
    for (auto& up : object.components_) {
        Component& c = *up;
        if (c.destroyed_) continue;
        c.OnActivation(active);
        if (active) {
            if (!c.loaded_) {
                c.loaded_ = true;
                if (c.hooks_ & kHookLoad) c.OnLoad();
            }
            if (!c.started_ && !c.startQueued_) {
                c.startQueued_ = true;
                pendingStart_.push_back(&c);
            }
        } else {
            // A hidden object's routines end for good, without their remaining steps.
            routines_->KillOwnedBy(c);
        }
    }
}

void Scene::OnTagChanged(GameObject& object, const std::string& oldTag) {
    if (object.destroyed_) return;
    auto& old = byTag_[oldTag];
    old.erase(std::remove(old.begin(), old.end(), &object), old.end());
    byTag_[object.tag_].push_back(&object);
}

void Scene::Destroy(GameObject& object) {
    if (object.destroyed_) return;
    destroyQueue_.push_back(&object);
}

std::vector<GameObject*> Scene::FindWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    FindWithTag(tag, out);
    return out;
}

void Scene::FindWithTag(std::string_view tag, std::vector<GameObject*>& out) const {
    out.clear();
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return;
    for (GameObject* o : it->second)
        if (o->activeInHierarchy_) out.push_back(o);
}

GameObject* Scene::Find(std::string_view name) const {
    for (GameObject* o : order_)
        if (o->activeInHierarchy_ && o->name_ == name) return o;
    return nullptr;
}

GameObject* Scene::FindByFileId(std::string_view id) const {
    for (GameObject* o : order_)
        if (o->fileId_ == id) return o;
    return nullptr;
}

GameObject& Scene::CopyTree(const GameObject& original, GameObject* parent,
                            std::vector<std::pair<const GameObject*, GameObject*>>& map) {
    GameObject& copy = CreateObject(original.name_, parent);
    copy.SetTag(original.tag_);
    copy.activeSelf_ = original.activeSelf_;
    copy.activeInHierarchy_ = original.activeSelf_ && (!parent || parent->activeInHierarchy_);
    copy.localPosition_ = original.localPosition_;
    copy.rotation_ = original.rotation_;
    map.emplace_back(&original, &copy);
    for (auto& c : original.components_) {
        if (c->destroyed_) continue;
        const ComponentType* type = c->type_;
        if (!type) {
            std::fprintf(stderr, "ballgame: cannot copy '%s': a component type is unregistered\n",
                         original.name_.c_str());
            std::abort();
        }
        std::unique_ptr<Component> clone = type->clone(*c);
        clone->type_ = type;
        Component& ref = *clone;
        ref.object_ = &copy;
        copy.components_.push_back(std::move(clone));
        copy.lookups_.clear();
        (void)ref;
    }
    for (GameObject* child : original.children_)
        if (!child->destroyed_) CopyTree(*child, &copy, map);
    return copy;
}

GameObject& Scene::Instantiate(const GameObject& original, Vec3 position, Vec3 rotation) {
    std::vector<std::pair<const GameObject*, GameObject*>> map;
    GameObject& root = CopyTree(original, nullptr, map);
    root.localPosition_ = position;
    root.rotation_ = rotation;
    // References inside the copied tree point at the copies; the rest stay as they were.
    auto remap = [&map](const GameObject* o) -> GameObject* {
        for (auto& [from, to] : map)
            if (from == o) return to;
        return nullptr;
    };
    for (auto& [from, to] : map) {
        for (std::size_t i = 0; i < to->components_.size(); ++i) {
            Component& c = *to->components_[i];
            for (const FieldEntry& f : c.type_->fields)
                if (f.remap) f.remap(c, remap);
        }
    }
    // Register after all copies exist, so activation sees finished objects.
    for (auto& [from, to] : map)
        for (auto& c : to->components_) Register(*to, *c, c->type_->hooks);
    return root;
}

void Scene::Awaken() {
    assert(!awake_ && "a scene wakes up once");
    awake_ = true;
    std::vector<Component*> active;
    for (Component* c : components_)
        if (c->object_->activeInHierarchy_) active.push_back(c);
    for (Component* c : active) c->OnActivation(true);
    for (Component* c : active) {
        c->loaded_ = true;
        if (c->hooks_ & kHookLoad) c->OnLoad();
    }
    for (Component* c : active) {
        if (!c->startQueued_) {
            c->startQueued_ = true;
            pendingStart_.push_back(c);
        }
    }
    RunStarts();
}

void Scene::RunStarts() {
    std::vector<Component*> due;
    due.swap(pendingStart_);
    for (Component* c : due) {
        c->startQueued_ = false;
        if (c->destroyed_ || c->started_) continue;
        if (!c->object_->activeInHierarchy_) continue;  // queued again when shown
        c->started_ = true;
        if (c->hooks_ & kHookStart) c->OnStart();
    }
}

namespace {
bool Runs(const Component* c) {
    return c->Started() && !c->Destroyed() && c->Object().ActiveInHierarchy();
}
}  // namespace

void Scene::RunPhysicsStepHooks() {
    for (std::size_t i = 0; i < physicsList_.size(); ++i)
        if (Runs(physicsList_[i])) physicsList_[i]->OnPhysicsStep();
}

void Scene::DispatchContacts(const std::vector<ContactEvent>& contacts) {
    auto deliver = [](GameObject& self, GameObject& other, bool trigger) {
        for (std::size_t i = 0; i < self.components_.size(); ++i) {
            Component* c = self.components_[i].get();
            if (!Runs(c)) continue;
            if (trigger && (c->hooks_ & kHookTrigger)) c->OnTriggerEnter(other);
            if (!trigger && (c->hooks_ & kHookCollision)) c->OnCollisionEnter(other);
        }
    };
    for (const ContactEvent& e : contacts) {
        if (!e.a->activeInHierarchy_ || !e.b->activeInHierarchy_) continue;
        deliver(*e.a, *e.b, e.trigger);
        if (e.b->activeInHierarchy_ && e.a->activeInHierarchy_) deliver(*e.b, *e.a, e.trigger);
    }
}

void Scene::RunStartAndFrameHooks() {
    RunStarts();
    for (std::size_t i = 0; i < frameList_.size(); ++i)
        if (Runs(frameList_[i])) frameList_[i]->OnFrame();
}

void Scene::RunRoutines() {
    routines_->ResumeDue();
}

void Scene::CarryOutDestruction(GameObject& object) {
    if (object.destroyed_) return;
    for (GameObject* child : std::vector<GameObject*>(object.children_))
        CarryOutDestruction(*child);
    for (auto& c : object.components_) {
        if (object.activeInHierarchy_) c->OnActivation(false);
        routines_->KillOwnedBy(*c);
        c->destroyed_ = true;
    }
    object.destroyed_ = true;
    ++treeVersion_;
    auto& tagged = byTag_[object.tag_];
    tagged.erase(std::remove(tagged.begin(), tagged.end(), &object), tagged.end());
    if (object.parent_) {
        auto& siblings = object.parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
    }
    listsDirty_ = true;
}

void Scene::EndFrame() {
    std::vector<GameObject*> queue;
    queue.swap(destroyQueue_);
    for (GameObject* o : queue) CarryOutDestruction(*o);
    if (listsDirty_) {
        auto gone = [](Component* c) { return c->Destroyed(); };
        for (auto* list : {&components_, &frameList_, &physicsList_, &pendingStart_})
            list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
        order_.erase(std::remove_if(order_.begin(), order_.end(),
                                    [](GameObject* o) { return o->Destroyed(); }),
                     order_.end());
        listsDirty_ = false;
    }
    routines_->Collect();
}

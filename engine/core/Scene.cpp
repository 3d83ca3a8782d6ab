/*
 * Owns a scene's objects and drives their components from waking to destruction. Storage holds
 * every object until the scene itself is torn down, while the other lists are plain pointers into
 * it for lookup and for dispatching hooks. Components enter through registration and get
 * activation, load and start in that order; frame, physics and contact hooks reach them only once
 * started and while shown. Destruction is merely queued during a frame and carried out by
 * EndFrame, which also sweeps the lists, so pointers stay usable while hooks run.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Simulation.h"

Scene::Scene(Engine& engine, std::string name, int index)
    : engine_(engine),
      name_(std::move(name)),
      index_(index),
      routines_(std::make_unique<RoutineScheduler>(engine.Time())),
      physics_(engine.MakeSimulation()) {}

Scene::~Scene() {
    // Routines first (their frames point at components), then the bodies, then the objects.
    routines_.reset();
    physics_->Close();
    // Hidden components get this call too, so an OnActivation override must accept false without a
    // preceding true. The objects are freed before the simulation object, which therefore still
    // exists while component destructors run.
    for (Component* c : components_) c->OnActivation(false);
    storage_.clear();
    physics_.reset();
}

SceneObject& Scene::CreateObject(std::string name, SceneObject* parent) {
    auto owned = std::make_unique<SceneObject>(*this, std::move(name));
    SceneObject& obj = *owned;
    ++treeVersion_;
    obj.id_ = nextId_++;
    storage_.push_back(std::move(owned));
    order_.push_back(&obj);
    byTag_[obj.tag_].push_back(&obj);
    if (parent) {
        obj.parent_ = parent;
        parent->children_.push_back(&obj);
        obj.shownInTree_ = parent->shownInTree_;
    }
    return obj;
}

// Expects the component to be attached to its owner already. In an awake scene OnActivation and
// OnLoad run inside this call, but OnStart waits for the next RunStarts.
void Scene::Register(SceneObject& owner, Component& c, unsigned hooks) {
    c.hooks_ = hooks;
    c.order_ = nextOrder_++;
    ++treeVersion_;
    if (!c.type_) c.type_ = engine_.Registry().FindByType(typeid(c));
    components_.push_back(&c);
    if (hooks & kHookFrame) frameList_.push_back(&c);
    if (hooks & kHookPhysicsStep) physicsList_.push_back(&c);
    // A component added to a running scene wakes up as one loaded with it would.
    if (awake_ && owner.IsShownInTree()) {
        c.OnActivation(true);
        if (!c.loaded_) {
            // Set before the call, so an OnLoad that hides and shows its own object does not load
            // a second time.
            c.loaded_ = true;
            if (hooks & kHookLoad) c.OnLoad();
        }
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            pendingStart_.push_back(&c);
        }
    }
}

void Scene::OnActivationChanged(SceneObject& object, bool active) {
    // Before Awaken nothing needs doing here, because Awaken activates whatever is shown by then.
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

// Runs after the object's tag has changed, which is why the old one is passed in. The object joins
// the end of its new tag's list, so FindTagged returns objects in the order they got the tag. A
// destroyed object has already left the index and must not be put back.
void Scene::OnTagChanged(SceneObject& object, const std::string& oldTag) {
    if (object.destroyed_) return;
    ++shownVersion_;
    auto& old = byTag_[oldTag];
    old.erase(std::remove(old.begin(), old.end(), &object), old.end());
    byTag_[object.tag_].push_back(&object);
}

void Scene::WatchMoves(SceneObject& object, std::uint32_t mark) {
    object.moveMark_ = mark;
}

void Scene::NoteMoved(SceneObject& object) {
    // Mark 0 means nobody watches the object. The noted flag keeps it to one entry however often
    // it moves before the next TakeMoved.
    if (object.moveMark_ == 0 || object.moveNoted_) return;
    object.moveNoted_ = true;
    moved_.push_back(&object);
}

void Scene::TakeMoved(std::vector<SceneObject*>& out) {
    // Swapping hands over the list and keeps the caller's old buffer for reuse; whatever that
    // buffer held is dropped. Clearing the flags lets the same objects be noted again.
    out.swap(moved_);
    moved_.clear();
    for (SceneObject* o : out) o->moveNoted_ = false;
}

void Scene::Destroy(SceneObject& object) {
    if (object.destroyed_) return;
    // The object keeps running and can still be found until EndFrame. Queuing it twice is
    // harmless, as CarryOutDestruction returns at once the second time.
    destroyQueue_.push_back(&object);
}

std::vector<SceneObject*> Scene::FindTagged(std::string_view tag) const {
    std::vector<SceneObject*> out;
    FindTagged(tag, out);
    return out;
}

void Scene::FindTagged(std::string_view tag, std::vector<SceneObject*>& out) const {
    out.clear();
    auto it = byTag_.find(tag);
    if (it == byTag_.end()) return;
    for (SceneObject* o : it->second)
        if (o->shownInTree_) out.push_back(o);
}

SceneObject* Scene::Find(std::string_view name) const {
    // Creation order decides between equal names: the oldest shown object wins.
    for (SceneObject* o : order_)
        if (o->shownInTree_ && o->name_ == name) return o;
    return nullptr;
}

// Unlike Find, this also returns hidden objects.
SceneObject* Scene::FindByFileId(std::string_view id) const {
    for (SceneObject* o : order_)
        if (o->fileId_ == id) return o;
    return nullptr;
}

// Copies parents before children and records each pair in the map. The cloned components are
// attached but not registered, so no hook runs on a half-built tree; Spawn registers them
// afterwards.
SceneObject& Scene::CopyTree(const SceneObject& original, SceneObject* parent,
                             std::vector<std::pair<const SceneObject*, SceneObject*>>& map) {
    SceneObject& copy = CreateObject(original.name_, parent);
    copy.SetTag(original.tag_);
    copy.shown_ = original.shown_;
    // Worked out afresh rather than copied: a shown original under a hidden parent has false here,
    // yet its copy spawned without a parent gets true.
    copy.shownInTree_ = original.shown_ && (!parent || parent->shownInTree_);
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
        copy.ForgetLookups();
        (void)ref;
    }
    for (SceneObject* child : original.children_)
        if (!child->destroyed_) CopyTree(*child, &copy, map);
    return copy;
}

// The copy becomes a root object even if the original has a parent. In an awake scene the OnLoad
// hooks of shown copies have run by the time this returns, while their OnStart has not.
SceneObject& Scene::Spawn(const SceneObject& original, Vec3 position, Vec3 rotation) {
    std::vector<std::pair<const SceneObject*, SceneObject*>> map;
    SceneObject& root = CopyTree(original, nullptr, map);
    root.localPosition_ = position;
    root.rotation_ = rotation;
    // References inside the copied tree point at the copies; the rest stay as they were.
    auto remap = [&map](const SceneObject* o) -> SceneObject* {
        for (auto& [from, to] : map)
            if (from == o) return to;
        // Null tells the field's remap that the object lies outside the copied tree.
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
    // Set before any hook runs, so components added by an OnLoad are activated and loaded by
    // Register. They are not in the snapshot below, which also keeps the loops valid while
    // components_ grows.
    awake_ = true;
    std::vector<Component*> active;
    active.reserve(components_.size());
    pendingStart_.reserve(pendingStart_.size() + components_.size());
    for (Component* c : components_)
        if (c->object_->shownInTree_) active.push_back(c);
    for (Component* c : active) c->OnActivation(true);
    // Loading is a separate pass, so every component in the snapshot is activated before the first
    // OnLoad, and all are loaded before the first OnStart.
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
    // Taking the list away first means that components queued by an OnStart wait for the next call
    // instead of growing the list being walked.
    due.swap(pendingStart_);
    for (Component* c : due) {
        // Cleared even when the start is skipped; otherwise a component hidden before its start
        // could never be queued again when shown.
        c->startQueued_ = false;
        if (c->destroyed_ || c->started_) continue;
        if (!c->object_->shownInTree_) continue;  // queued again when shown
        c->started_ = true;
        if (c->hooks_ & kHookStart) c->OnStart();
    }
}

namespace {
bool Runs(const Component* c) {
    return c->Started() && !c->Destroyed() && c->Object().IsShownInTree();
}
}  // namespace

void Scene::RunPhysicsStepHooks() {
    // Walks by index because a hook may register components and reallocate the list. Those
    // newcomers are not started yet, so Runs skips them.
    for (std::size_t i = 0; i < physicsList_.size(); ++i)
        if (Runs(physicsList_[i])) physicsList_[i]->OnPhysicsStep();
}

void Scene::DispatchContacts(const std::vector<ContactEvent>& contacts) {
    auto deliver = [](SceneObject& self, SceneObject& other, bool sensor) {
        for (std::size_t i = 0; i < self.components_.size(); ++i) {
            Component* c = self.components_[i].get();
            if (!Runs(c)) continue;
            if (sensor && (c->hooks_ & kHookSensor)) c->OnSensorEnter(other);
            if (!sensor && (c->hooks_ & kHookContact)) c->OnContact(other);
        }
    };
    // Each contact is told to both sides, a first. Visibility is checked again in between: if a's
    // handler hides b, b hears nothing of this contact.
    for (const ContactEvent& e : contacts) {
        if (!e.a->shownInTree_ || !e.b->shownInTree_) continue;
        deliver(*e.a, *e.b, e.sensor);
        if (e.b->shownInTree_ && e.a->shownInTree_) deliver(*e.b, *e.a, e.sensor);
    }
}

void Scene::RunStartAndFrameHooks() {
    // Starts come first, so a component waiting in the queue gets OnStart and its first OnFrame in
    // the same call.
    RunStarts();
    for (std::size_t i = 0; i < frameList_.size(); ++i)
        if (Runs(frameList_[i])) frameList_[i]->OnFrame();
}

void Scene::RunRoutines() {
    routines_->ResumeDue();
}

void Scene::CarryOutDestruction(SceneObject& object) {
    if (object.destroyed_) return;
    // Works on a copy because each child removes itself from children_ as it is destroyed.
    for (SceneObject* child : std::vector<SceneObject*>(object.children_))
        CarryOutDestruction(*child);
    for (auto& c : object.components_) {
        // A hidden object was already told when it was hidden, so only shown ones are deactivated
        // here.
        if (object.shownInTree_) c->OnActivation(false);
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
    // The component lists still hold the destroyed entries; EndFrame removes them in one sweep
    // after the whole queue, not once per object.
    listsDirty_ = true;
}

void Scene::EndFrame() {
    std::vector<SceneObject*> queue;
    // A Destroy called while this queue is carried out lands in the fresh queue and waits for the
    // next EndFrame.
    queue.swap(destroyQueue_);
    for (SceneObject* o : queue) CarryOutDestruction(*o);
    if (listsDirty_) {
        auto gone = [](Component* c) { return c->Destroyed(); };
        for (auto* list : {&components_, &frameList_, &physicsList_, &pendingStart_})
            list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
        order_.erase(std::remove_if(order_.begin(), order_.end(),
                                    [](SceneObject* o) { return o->Destroyed(); }),
                     order_.end());
        listsDirty_ = false;
    }
    // Comes last so that routines killed by the destruction above have their frames freed in this
    // same call.
    routines_->Collect();
}

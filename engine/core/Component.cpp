/*
 * Gives a component its surroundings by walking up from its owner: object to scene, scene to
 * engine, engine to store and clock. None of these calls works before the component has been added
 * to an object.
 */
#include "engine/core/Component.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

Scene& Component::GetScene() const {
    return Object().GetScene();
}
Engine& Component::GetEngine() const {
    return GetScene().GetEngine();
}
KeyValueStore& Component::Store() const {
    return GetEngine().Store();
}
Clock& Component::Time() const {
    return GetEngine().Time();
}

const std::string& Component::TypeName() const {
    static const std::string unregistered;
    // Static, because the returned reference has to outlive the call.
    return type_ ? type_->name : unregistered;
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // A hidden object starts nothing; the routine's frame is freed with `routine`.
    if (!Object().IsShownInTree() || destroyed_) return {};
    return GetScene().Routines().Start(*this, std::move(routine));
}

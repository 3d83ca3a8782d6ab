/*
 * Assembles an engine from a type registration function, a factory that builds a new PhysicsWorld
 * on each call, and a scene list, then moves the content root, store and parts into it.
 */
#include "engine/builtin/MakeEngine.h"

#include "engine/builtin/BuiltinComponents.h"
#include "engine/content/SceneList.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/KeyValueStore.h"

std::unique_ptr<Engine> MakeEngine(std::filesystem::path contentRoot,
                                   std::unique_ptr<KeyValueStore> store) {
    EngineParts parts;
    parts.registerTypes = RegisterBuiltinComponents;
    parts.makeSimulation = [] { return std::make_unique<PhysicsWorld>(); };
    parts.scenes = std::make_unique<SceneList>();
    return std::make_unique<Engine>(std::move(contentRoot), std::move(store), std::move(parts));
}

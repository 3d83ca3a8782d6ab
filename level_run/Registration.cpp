#include "level_run/Registration.h"

#include "engine/scene_file/ComponentRegistry.h"
#include "engine/scene_file/SceneList.h"

void RegisterLevelRun(ComponentRegistry& registry, SceneList& scenes) {
    (void)registry;
    (void)scenes;
}

#include "level_objects/Registration.h"

#include "engine/scene_file/ComponentRegistry.h"

void RegisterLevelObjects(ComponentRegistry& registry) { (void)registry; }

#include "menus/Registration.h"

#include "engine/scene_file/ComponentRegistry.h"

void RegisterMenus(ComponentRegistry& registry) { (void)registry; }

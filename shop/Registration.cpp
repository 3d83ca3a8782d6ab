#include "shop/Registration.h"

#include "engine/scene_file/ComponentRegistry.h"

void RegisterShop(ComponentRegistry& registry) { (void)registry; }

#pragma once
class ComponentRegistry;

// The level objects' component types, by the names the scenes use.
void RegisterLevelObjects(ComponentRegistry& registry);

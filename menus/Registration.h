#pragma once
class ComponentRegistry;

// The menus' component types, by the names the scenes use.
void RegisterMenus(ComponentRegistry& registry);

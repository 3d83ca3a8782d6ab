#pragma once
class ComponentRegistry;

// The engine's own component types, by the names scene files use.
void RegisterBuiltinComponents(ComponentRegistry& registry);

#pragma once
class ComponentRegistry;
class SceneList;

// The level run's component types, by the names the level scenes use.
void RegisterLevelRun(ComponentRegistry& registry, SceneList& scenes);

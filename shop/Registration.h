#pragma once
class ComponentRegistry;

// The shop's component types, by the names the scenes use.
void RegisterShop(ComponentRegistry& registry);

/*
 * Stores the registered component types and finds them by name or by C++ type. The two maps hold
 * plain pointers to entries that types_ owns, and a lookup that matches nothing gives nullptr.
 */
#include "engine/core/ComponentRegistry.h"

#include <cassert>

const FieldEntry* ComponentType::FindField(std::string_view key) const {
    for (const FieldEntry& f : fields)
        if (f.key == key) return &f;
    return nullptr;
}

const HandlerEntry* ComponentType::FindHandler(std::string_view n) const {
    for (const HandlerEntry& h : handlers)
        if (h.name == n) return &h;
    return nullptr;
}

void ComponentRegistry::Add(std::unique_ptr<ComponentType> type) {
    assert(!byName_.count(type->name) && "a component type is registered twice");
    byName_[type->name] = type.get();
    byType_[type->type] = type.get();
    // Moving the owner leaves the entry where it is on the heap, so the pointers just put in the
    // maps stay valid.
    types_.push_back(std::move(type));
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::FindByType(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

/*
 * Register turns a C++ class into a type-erased record: its hook bits, functions that add or clone
 * it, and the fields and handlers its Describe lists. The registry owns the record and hands it
 * out as a const pointer.
 */
#pragma once
// The component types that scene files can name, each with its field table.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/FieldTable.h"

struct ComponentType {
    std::string name;
    // A placeholder until Register sets it, since std::type_index has no default constructor.
    std::type_index type = typeid(void);
    unsigned hooks = 0;
    std::function<Component&(SceneObject&)> add;
    std::function<std::unique_ptr<Component>(const Component&)> clone;
    std::vector<FieldEntry> fields;
    std::vector<HandlerEntry> handlers;

    const FieldEntry* FindField(std::string_view key) const;
    const HandlerEntry* FindHandler(std::string_view name) const;
};

class ComponentRegistry {
  public:
    template <class T>
    void Register(std::string name) {
        auto t = std::make_unique<ComponentType>();
        t->name = std::move(name);
        t->type = typeid(T);
        t->hooks = HooksOf<T>();
        t->add = [](SceneObject& o) -> Component& { return o.Add<T>(); };
        // The cast is unchecked, so the component passed in must really be a T. The base's copy
        // constructor leaves the clone without owner, type or hook bits.
        t->clone = [](const Component& c) -> std::unique_ptr<Component> {
            return std::unique_ptr<Component>(new T(static_cast<const T&>(c)));
        };
        FieldTable<T> table(t->fields, t->handlers);
        // A class without a matching Describe registers with empty tables.
        if constexpr (requires { T::Describe(table); }) T::Describe(table);
        Add(std::move(t));
    }

    const ComponentType* Find(std::string_view name) const;
    const ComponentType* FindByType(std::type_index type) const;

  private:
    void Add(std::unique_ptr<ComponentType> type);

    std::vector<std::unique_ptr<ComponentType>> types_;
    std::unordered_map<std::string, const ComponentType*> byName_;
    std::unordered_map<std::type_index, const ComponentType*> byType_;
};

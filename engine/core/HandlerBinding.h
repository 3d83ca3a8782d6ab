#pragma once
// A button's press bound to a component's handler by name, as a scene file writes it:
// "Object:ComponentType.Handler".

#include <string>

class Component;
struct HandlerEntry;

struct HandlerBinding {
    Component* target = nullptr;
    const HandlerEntry* handler = nullptr;

    explicit operator bool() const { return target && handler; }
    void Invoke() const;
    const std::string& HandlerName() const;
};

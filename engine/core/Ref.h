#pragma once
// A reference that a scene file sets on a component field: to an object, a component or an engine
// resource. Objects and components live until their scene unloads (a destroyed object is only
// removed from the scene's lists), so a reference never dangles within its scene, and every
// reference dies with the scene that holds it. Using an unset reference is a content error that
// stops with a message instead of a crash somewhere later.

#include <cstdio>
#include <cstdlib>
#include <typeinfo>

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* p) : ptr_(p) {}  // NOLINT: implicit from a pointer on purpose

    T* operator->() const { return &Get(); }
    T& operator*() const { return Get(); }
    T& Get() const {
        if (!ptr_) {
            std::fprintf(stderr, "ballgame: a reference to %s is used but was never set\n",
                         typeid(T).name());
            std::abort();
        }
        return *ptr_;
    }
    T* Ptr() const { return ptr_; }
    explicit operator bool() const { return ptr_ != nullptr; }
    bool operator==(const Ref&) const = default;

private:
    T* ptr_ = nullptr;
};

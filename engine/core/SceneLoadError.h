#pragma once
#include <stdexcept>
#include <string>

// A scene or level file that cannot be loaded; the message names the file, object and field.
class SceneLoadError : public std::runtime_error {
  public:
    explicit SceneLoadError(const std::string& what) : std::runtime_error(what) {}
};

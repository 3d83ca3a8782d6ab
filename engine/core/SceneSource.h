#pragma once
// Where the engine's scenes come from: the build list of scenes (index -> name and file) and the
// building of one. The content folder provides it (SceneList, reading scene and level files);
// the engine is given one when it is made (EngineParts).

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class Engine;
class Scene;

struct SceneEntry {
    std::string name;
    std::string file;  // relative to the content root
};

class SceneSource {
  public:
    virtual ~SceneSource() = default;
    virtual std::size_t Count() const = 0;
    virtual const SceneEntry* At(int index) const = 0;
    virtual std::optional<int> IndexOf(std::string_view name) const = 0;
    // The scene at an index of the list, built and not yet awake. Throws SceneLoadError.
    virtual std::unique_ptr<Scene> Load(Engine& engine, const std::filesystem::path& contentRoot,
                                        int index) const = 0;
    // A scene from a scene file's text (tests, tools). Throws SceneLoadError.
    virtual std::unique_ptr<Scene> FromText(Engine& engine, const std::string& text,
                                            const std::string& name, int index) const = 0;
};

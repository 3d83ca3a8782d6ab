#pragma once
// Builds a scene from its document: objects with name, tag, active flag, position, rotation and
// children; on each, components with their field values, references and handler bindings.
// Prefabs are objects written once under "prefabs" and used by {"prefab": "Coin", ...}.

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

class Engine;
class Scene;

class SceneFile {
  public:
    // The scene, not yet awake. Throws SceneLoadError naming the file, the object and the field.
    static std::unique_ptr<Scene> Build(Engine& engine, const nlohmann::json& doc,
                                        const std::string& file, const std::string& name,
                                        int index);
    // The same from a scene file's text (tests, tools); the text's name stands for its file.
    static std::unique_ptr<Scene> BuildFromText(Engine& engine, const std::string& text,
                                                const std::string& name, int index);
};

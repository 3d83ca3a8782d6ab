#pragma once
// What the characters of a level grid stand for, read from a legend file shared by all levels:
//
//   {"legend": {"#": {"prefab": "Ground", "merge": true, "resize": ["BoxCollider"]}, ...},
//    "parameters": {"MovingPlatform": {"speed": "GroundMovement.speed"}},
//    "prefabs": {"Ground": {...scene object...}, ...}}
//
// An entry may name a prefab, an offset from the cell's centre, object keys laid over each
// placed object ("object"), whether touching cells merge into rectangles whose size goes to the
// listed components ("merge", "resize"), template objects moved to the first such cell
// ("place": {"Ball": [0, 0]}), template fields pointed at the first placed object ("bindFirst"),
// fields of each placed object pointed at that object itself ("bindSelf", for a component that
// needs its own object's body), and how often the character must appear ("required": "once" or
// "at least once"). "parameters" gives short names to component fields per prefab, for the
// level's definitions.

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "common/Vec.h"

class LevelLegend {
  public:
    enum class Required { Any, Once, AtLeastOnce };

    // A template object's field that refers to the first object an entry places.
    struct Binding {
        std::string object;     // template object id
        std::string type;       // component type on it
        std::string field;      // reference field of that component
        std::string component;  // "" for the placed object, else a component type on it
    };

    // A field of each placed object's component that refers to that same object.
    struct SelfBinding {
        std::string type;       // component type on the placed object
        std::string field;      // its reference field
        std::string component;  // "" for the object, else a component type on it
    };

    struct Entry {
        std::string prefab;  // "" places nothing of its own (a marker such as the ball's start)
        Vec2 offset;
        nlohmann::json object = nlohmann::json::object();
        bool merge = false;
        std::vector<std::string> resize;
        std::vector<std::pair<std::string, Vec2>> place;
        std::vector<Binding> bindFirst;
        std::vector<SelfBinding> bindSelf;
        Required required = Required::Any;
        std::string label;  // for messages, e.g. "the ball"
    };

    // Throws SceneLoadError naming the file and the entry.
    static LevelLegend Read(const std::filesystem::path& file);
    // The same, read once per process for each path and text (ParsedFiles) and shared.
    static std::shared_ptr<const LevelLegend> Shared(const std::filesystem::path& file);
    static LevelLegend FromJson(const nlohmann::json& doc, const std::string& label);

    const Entry* Find(char symbol) const;
    // The entry of the first character (in character order) that places `prefab`, or null: how
    // a level's own letter for that prefab is placed too.
    const Entry* ForPrefab(const std::string& prefab) const;
    const std::map<char, Entry>& Entries() const { return entries_; }
    const nlohmann::json& Prefabs() const { return prefabs_; }
    bool HasPrefab(const std::string& name) const { return prefabs_.contains(name); }
    // The component field a short parameter name of the prefab stands for, or "".
    std::string Alias(const std::string& prefab, const std::string& name) const;

  private:
    static LevelLegend Parse(const nlohmann::json& doc, const std::string& label);

    std::map<char, Entry> entries_;
    std::map<std::string, std::map<std::string, std::string>> aliases_;
    nlohmann::json prefabs_ = nlohmann::json::object();
};

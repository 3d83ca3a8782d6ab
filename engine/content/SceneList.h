#pragma once
// The build list of scenes: index -> name and file under content/. Scene names resolve through
// it, never as paths. Files whose extension has a registered format (a level layout, say) are
// turned into a scene document by that format first.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneSource.h"

class SceneList final : public SceneSource {
  public:
    // Turns a file's text into a scene document, or throws SceneLoadError.
    using Format =
        std::function<nlohmann::json(const std::filesystem::path& file, const std::string& text)>;

    // Reads content/scenes.json: {"scenes": [{"name": "Boot", "file": "scenes/boot.json"}, ...]}.
    // Throws SceneLoadError naming what is wrong.
    void Read(const std::filesystem::path& listFile);
    void Add(SceneEntry entry) { entries_.push_back(std::move(entry)); }
    void Clear() { entries_.clear(); }

    // The list an engine was made with (MakeEngine makes every engine with one).
    static SceneList& Of(Engine& engine);

    std::size_t Count() const override { return entries_.size(); }
    const SceneEntry* At(int index) const override;
    std::optional<int> IndexOf(std::string_view name) const override;

    void AddFormat(std::string extension, Format format) {
        formats_[std::move(extension)] = format;
    }
    // The scene document of a file: its format's output, or the JSON itself; a "template" key
    // pulls in another document's prefabs and objects first. Throws SceneLoadError.
    nlohmann::json ReadDocument(const std::filesystem::path& contentRoot,
                                const std::string& relativeFile,
                                std::vector<std::string> chain = {}) const;
    std::unique_ptr<Scene> Load(Engine& engine, const std::filesystem::path& contentRoot,
                                int index) const override;
    std::unique_ptr<Scene> FromText(Engine& engine, const std::string& text,
                                    const std::string& name, int index) const override;

  private:
    std::vector<SceneEntry> entries_;
    std::map<std::string, Format> formats_;
};

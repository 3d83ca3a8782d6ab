/*
 * Keeps the ordered list of scenes and turns an index into a built Scene. Read fills entries_ from
 * the list file, and an entry's place there is its scene index. Load looks the entry up,
 * ReadDocument reads its file and folds in the template it names, recursively, and
 * SceneFile::Build makes the scene from the single document that results. Templates are merged as
 * plain JSON, before any prefab is expanded.
 */
#include "engine/content/SceneList.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/content/ContentReader.h"
#include "engine/content/ParsedFiles.h"
#include "engine/content/SceneFile.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoadError.h"

namespace {
// The value under `key`, moved out of the document (the fallback when it has none).
nlohmann::json Take(nlohmann::json& doc, const char* key, nlohmann::json fallback) {
    // The key itself stays in the document with a null value, which matters to ReadDocument when
    // it copies the remaining keys.
    auto it = doc.find(key);
    if (it == doc.end()) return fallback;
    return std::move(*it);
}

nlohmann::json ParseJson(const std::filesystem::path& file, const std::string& text) {
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {  // bad syntax, or a number too big
        throw SceneLoadError(file.string() + ": not valid JSON: " + e.what());
    }
}

// A scene file's document; a template is parsed once per process (ParsedFiles) and copied here.
nlohmann::json ParseShared(const std::filesystem::path& file, const std::string& text) {
    static ParsedFiles<nlohmann::json> parsed;
    // The copy is needed: ReadDocument moves parts out of its document, and the kept one must stay
    // whole for the next load.
    return *parsed.Get(file.string(), text, [&] { return ParseJson(file, text); });
}

// Object overrides of a template: merged into the template's object with the same id or name.
void ApplyOverrides(nlohmann::json& objects, const nlohmann::json& overrides,
                    const std::string& file);
}  // namespace

void SceneList::Read(const std::filesystem::path& listFile) {
    nlohmann::json doc =
        ParseJson(listFile, ContentFiles::ReadOrRefuse(listFile, "cannot be read"));
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
        throw SceneLoadError(listFile.string() + ": expected {\"scenes\": [...]}");
    // A list that cannot be parsed has thrown by now and the old entries stand. A bad entry below
    // throws after the clear, leaving only those before it.
    entries_.clear();
    for (auto& e : doc["scenes"]) {
        if (!e.is_object() || !e.contains("name") || !e.contains("file") ||
            !e["name"].is_string() || !e["file"].is_string())
            throw SceneLoadError(listFile.string() + ": scene entry " +
                                 std::to_string(entries_.size()) +
                                 " needs a \"name\" and a \"file\"");
        entries_.push_back({e["name"].get<std::string>(), e["file"].get<std::string>()});
    }
}

const SceneEntry* SceneList::At(int index) const {
    // The sign is tested first, as a negative index cast to size_t would become a huge number. The
    // pointer returned is good until the next Read.
    if (index < 0 || static_cast<std::size_t>(index) >= entries_.size()) return nullptr;
    return &entries_[static_cast<std::size_t>(index)];
}

std::optional<int> SceneList::IndexOf(std::string_view name) const {
    // If two scenes share a name, the lower index is found.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].name == name) return static_cast<int>(i);
    return std::nullopt;
}

SceneList& SceneList::Of(Engine& engine) {
    // The cast to a reference throws std::bad_cast when the engine's scenes are not a SceneList.
    return dynamic_cast<SceneList&>(engine.Scenes());
}

std::unique_ptr<Scene> SceneList::FromText(Engine& engine, const std::string& text,
                                           const std::string& name, int index) const {
    return SceneFile::BuildFromText(engine, text, name, index);
}

std::unique_ptr<Scene> SceneList::Load(Engine& engine, const std::filesystem::path& contentRoot,
                                       int index) const {
    const SceneEntry* entry = At(index);
    if (!entry)
        throw SceneLoadError("no scene at index " + std::to_string(index) + " (the list has " +
                             std::to_string(Count()) + ")");
    return SceneFile::Build(engine, ReadDocument(contentRoot, entry->file), entry->file,
                            entry->name, index);
}

// The chain holds the files being read from the scene down to this one. It is passed by value, so
// each call extends its own. With a naming b and b naming a, the third call finds a in it and
// reports "a -> b -> a".
nlohmann::json SceneList::ReadDocument(const std::filesystem::path& contentRoot,
                                       const std::string& relativeFile,
                                       std::vector<std::string> chain) const {
    // Templates that name each other, however far round, would be read for ever.
    if (std::find(chain.begin(), chain.end(), relativeFile) != chain.end()) {
        std::string loop;
        for (const std::string& f : chain) loop += f + " -> ";
        throw SceneLoadError((contentRoot / chain.front()).string() +
                             ": templates name each other: " + loop + relativeFile);
    }
    chain.push_back(relativeFile);
    // A template's path is taken from the content root too, not from the folder of the file that
    // names it.
    std::filesystem::path file = contentRoot / relativeFile;
    std::string text = ContentFiles::ReadOrRefuse(file, "cannot be read");
    auto fmt = formats_.find(file.extension().string());
    // A reader registered for the extension, dot included, makes the document itself; other files
    // are parsed as JSON through the shared store.
    nlohmann::json doc = fmt != formats_.end() ? fmt->second(file, text) : ParseShared(file, text);
    if (!doc.is_object()) throw SceneLoadError(file.string() + ": a scene is a JSON object");
    if (doc.contains("template")) {
        if (!doc["template"].is_string())
            throw SceneLoadError(file.string() + ": \"template\" must name a file");
        std::string templ = doc["template"].get<std::string>();
        if (templ == relativeFile)
            throw SceneLoadError(file.string() + ": uses itself as template");
        // Both documents are this call's own, so their parts are moved, not copied.
        nlohmann::json base = ReadDocument(contentRoot, templ, chain);
        nlohmann::json objects = Take(base, "objects", nlohmann::json::array());
        // Done before this file's own objects are added, so an override reaches template objects
        // only.
        if (doc.contains("overrides")) ApplyOverrides(objects, doc["overrides"], file.string());
        nlohmann::json own = Take(doc, "objects", nlohmann::json::array());
        for (auto& o : own) objects.push_back(std::move(o));
        nlohmann::json prefabs = Take(base, "prefabs", nlohmann::json::object());
        nlohmann::json ownPrefabs = Take(doc, "prefabs", nlohmann::json::object());
        // A prefab of the same name replaces the template's whole. Template objects that use it
        // get the new one, since prefabs are expanded later.
        for (auto& [k, v] : ownPrefabs.items()) prefabs[k] = std::move(v);
        // Other keys, such as gravity, come from the template only where this file lacks them. The
        // loop may also bring over the nulls Take left under "objects" and "prefabs", so the
        // merged ones must be stored after it.
        for (auto& [k, v] : base.items())
            if (!doc.contains(k)) doc[k] = std::move(v);
        doc["objects"] = std::move(objects);
        doc["prefabs"] = std::move(prefabs);
        // SceneFile::Build refuses keys it does not know, so both must be gone from the result.
        doc.erase("template");
        doc.erase("overrides");
    }
    return doc;
}

namespace {
// Searches depth first and returns the first match. The default id is the path of names, as in the
// scene builder, but an object with its own "id" is found by that alone: "Door" under "Room" with
// id "d1" answers to "d1", not "Room/Door". A name that comes from a prefab is not seen here.
nlohmann::json* FindById(nlohmann::json& objects, const std::string& id,
                         const std::string& prefix) {
    for (auto& o : objects) {
        if (!o.is_object()) continue;
        std::string name = o.value("name", std::string());
        std::string path = prefix.empty() ? name : prefix + "/" + name;
        if (o.value("id", path) == id) return &o;
        if (o.contains("children"))
            if (auto* hit = FindById(o["children"], id, path)) return hit;
    }
    return nullptr;
}

void ApplyOverrides(nlohmann::json& objects, const nlohmann::json& overrides,
                    const std::string& file) {
    if (!overrides.is_array()) throw SceneLoadError(file + ": \"overrides\" must be a list");
    // Overrides apply in order, so a later one works on what the earlier ones left.
    for (auto& ov : overrides) {
        if (!ov.is_object() || !ov.contains("id") || !ov["id"].is_string())
            throw SceneLoadError(file + ": each override needs an \"id\"");
        std::string id = ov["id"].get<std::string>();
        nlohmann::json* target = FindById(objects, id, "");
        if (!target)
            throw SceneLoadError(file + ": override '" + id + "' matches no template object");
        for (auto& [k, v] : ov.items()) {
            if (k == "id") continue;
            // Any other key is replaced whole: "children" swaps the entire list and does not add
            // to it.
            if (k != "components") {
                (*target)[k] = v;
                continue;
            }
            // Makes a null entry when the object has no components; the loop over it does nothing
            // and push_back turns it into a list.
            auto& comps = (*target)["components"];
            for (auto& c : v) {
                bool merged = false;
                for (auto& tc : comps)
                    if (tc.value("type", "") == c.value("type", "")) {
                        for (auto& [fk, fv] : c.items()) tc[fk] = fv;
                        merged = true;
                        break;
                    }
                // If the object uses a prefab, this entry may hold just a few fields: the scene
                // builder later lays it over the prefab's component of that type.
                if (!merged) comps.push_back(c);
            }
        }
    }
}
}  // namespace

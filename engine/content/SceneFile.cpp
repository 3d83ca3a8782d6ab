#include "engine/content/SceneFile.h"

#include <deque>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/content/JsonField.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoadError.h"
#include "engine/core/Simulation.h"

namespace {
using nlohmann::json;

struct PendingFields {
    Component* component;
    const json* source;
    std::string objectId;
};

class Builder {
  public:
    Builder(Engine& engine, Scene& scene, const std::string& file, const json& prefabs)
        : engine_(engine), scene_(scene), file_(file), prefabs_(prefabs) {}

    void Objects(const json& list, SceneObject* parent, const std::string& parentPath);
    void Fields();
    // Asks every component, all fields set, whether it can run (a death handler whose ball has
    // nothing to tint, say): a load error now rather than an abort in the first frame.
    void Check() const;

  private:
    [[noreturn]] void Fail(const std::string& where, const std::string& what) const {
        throw SceneLoadError(file_ + ": " + where + ": " + what);
    }
    json Expand(const json& object, const std::string& where, int depth) const;
    void Object(const json& desc, SceneObject* parent, const std::string& parentPath);

    Engine& engine_;
    Scene& scene_;
    const std::string& file_;
    const json& prefabs_;
    std::deque<json> keep_;  // expanded documents the pending fields point into (stable)
    std::vector<PendingFields> pending_;
    std::unordered_map<std::string, std::vector<SceneObject*>> ids_;
};

const std::set<std::string> kObjectKeys = {"name",     "id",       "tag",    "active",
                                           "position", "rotation", "prefab", "components",
                                           "children", "comment"};

// A prefab's object with the user's keys laid over it: components of a type the prefab has
// merge field by field, others and all children are added.
json Builder::Expand(const json& object, const std::string& where, int depth) const {
    if (!object.is_object()) Fail(where, "an object must be a JSON object");
    if (!object.contains("prefab")) return object;
    if (depth > 8) Fail(where, "prefabs nest too deep (a prefab uses itself?)");
    const json& pname = object["prefab"];
    if (!pname.is_string() || !prefabs_.contains(pname.get<std::string>()))
        Fail(where, "prefab " + pname.dump() + " is not defined under \"prefabs\"");
    json out = Expand(prefabs_[pname.get<std::string>()], where, depth + 1);
    for (auto& [k, v] : object.items()) {
        if (k == "prefab") continue;
        if (k == "components") {
            auto& comps = out["components"];
            for (auto& c : v) {
                bool merged = false;
                for (auto& pc : comps)
                    if (c.is_object() && pc.value("type", "") == c.value("type", "")) {
                        for (auto& [fk, fv] : c.items()) pc[fk] = fv;
                        merged = true;
                        break;
                    }
                if (!merged) comps.push_back(c);
            }
        } else if (k == "children") {
            for (auto& ch : v) out["children"].push_back(ch);
        } else {
            out[k] = v;
        }
    }
    return out;
}

void Builder::Objects(const json& list, SceneObject* parent, const std::string& parentPath) {
    if (!list.is_array())
        Fail(parentPath.empty() ? "objects" : parentPath, "expected a list of objects");
    for (const json& desc : list) Object(desc, parent, parentPath);
}

void Builder::Object(const json& raw, SceneObject* parent, const std::string& parentPath) {
    std::string where = parentPath.empty() ? "object" : "object under '" + parentPath + "'";
    keep_.push_back(Expand(raw, where, 0));
    const json& desc = keep_.back();
    if (!desc.contains("name") || !desc["name"].is_string())
        Fail(where, "every object needs a \"name\"");
    std::string name = desc["name"].get<std::string>();
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    std::string id = path;
    if (desc.contains("id")) {
        if (!desc["id"].is_string()) Fail("object '" + path + "'", "\"id\" must be a text");
        id = desc["id"].get<std::string>();
    }
    where = "object '" + id + "'";
    for (auto& [k, v] : desc.items())
        if (!kObjectKeys.count(k)) Fail(where, "unknown key \"" + k + "\"");

    SceneObject& obj = scene_.CreateObject(name, parent);
    obj.SetFileId(id);
    ids_[id].push_back(&obj);
    LoadContext none{engine_, scene_, ids_};
    try {
        if (desc.contains("tag")) {
            std::string tag;
            field_detail::Codec<std::string>::Load(tag, JsonField(desc["tag"]), none);
            obj.SetTag(tag);
        }
        if (desc.contains("active")) {
            bool active = true;
            field_detail::Codec<bool>::Load(active, JsonField(desc["active"]), none);
            obj.Show(active);
        }
        Vec3 v;
        if (desc.contains("position")) {
            field_detail::Codec<Vec3>::Load(v, JsonField(desc["position"]), none);
            obj.SetLocalPosition(v);
        }
        if (desc.contains("rotation")) {
            field_detail::Codec<Vec3>::Load(v, JsonField(desc["rotation"]), none);
            obj.SetRotation(v);
        }
    } catch (const FieldError& e) {
        Fail(where, e.what());
    }

    if (desc.contains("components")) {
        if (!desc["components"].is_array()) Fail(where, "\"components\" must be a list");
        for (const json& c : desc["components"]) {
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                Fail(where, "each component needs a \"type\"");
            std::string typeName = c["type"].get<std::string>();
            const ComponentType* type = engine_.Registry().Find(typeName);
            if (!type) Fail(where, "unknown component type '" + typeName + "'");
            Component& comp = type->add(obj);
            pending_.push_back({&comp, &c, id});
        }
    }
    if (desc.contains("children")) Objects(desc["children"], &obj, path);
}

void Builder::Check() const {
    for (const PendingFields& p : pending_) {
        const ComponentType& type = *p.component->Type();
        if (std::string problem = p.component->LoadProblem(); !problem.empty())
            Fail("object '" + p.objectId + "': " + type.name, problem);
        for (const FieldEntry& f : type.fields)
            if (f.unset && !f.optional && f.unset(*p.component))
                Fail("object '" + p.objectId + "': " + type.name + "." + f.key,
                     "a reference it needs is not set");
    }
}

void Builder::Fields() {
    LoadContext ctx{engine_, scene_, ids_};
    for (const PendingFields& p : pending_) {
        const ComponentType* type = p.component->Type();
        for (auto& [key, value] : p.source->items()) {
            if (key == "type" || key == "comment") continue;
            std::string where = "object '" + p.objectId + "': " + type->name + "." + key;
            const FieldEntry* field = type->FindField(key);
            if (!field) Fail(where, "no such field");
            if (!field->load) Fail(where, "is what the component does, not a field a file sets");
            try {
                field->load(*p.component, JsonField(value), ctx);
            } catch (const FieldError& e) {
                Fail(where, e.what());
            }
        }
    }
}
}  // namespace

std::unique_ptr<Scene> SceneFile::Build(Engine& engine, const json& doc, const std::string& file,
                                        const std::string& name, int index) {
    if (!doc.is_object()) throw SceneLoadError(file + ": a scene is a JSON object");
    static const std::set<std::string> kSceneKeys = {"name", "gravity", "prefabs", "objects",
                                                     "comment"};
    for (auto& [k, v] : doc.items())
        if (!kSceneKeys.count(k)) throw SceneLoadError(file + ": unknown scene key \"" + k + "\"");
    auto scene = std::make_unique<Scene>(engine, name, index);
    if (doc.contains("gravity")) {
        const json& g = doc["gravity"];
        if (!g.is_array() || g.size() != 2 || !g[0].is_number() || !g[1].is_number())
            throw SceneLoadError(file + ": \"gravity\" must be [x, y]");
        scene->Physics().SetGravity({g[0].get<float>(), g[1].get<float>()});
    }
    static const json kNoPrefabs = json::object();
    const json& prefabs = doc.contains("prefabs") ? doc["prefabs"] : kNoPrefabs;
    if (!prefabs.is_object()) throw SceneLoadError(file + ": \"prefabs\" must be an object");
    Builder builder(engine, *scene, file, prefabs);
    builder.Objects(doc.value("objects", json::array()), nullptr, "");
    builder.Fields();
    builder.Check();
    return scene;
}

std::unique_ptr<Scene> SceneFile::BuildFromText(Engine& engine, const std::string& text,
                                                const std::string& name, int index) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {  // bad syntax, or a number too big
        throw SceneLoadError(name + ": not valid JSON: " + e.what());
    }
    return Build(engine, doc, name, name, index);
}

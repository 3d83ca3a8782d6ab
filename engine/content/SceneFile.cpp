/*
 * Builds a Scene from a parsed document in three passes. Objects creates each object and its
 * components, parents before children, and notes in pending_ which JSON gives each component its
 * fields. Fields then loads those values, when ids_ knows every object and a reference may point
 * forward in the file. Check last asks the components whether they can run. Expanded objects and
 * pending fields hold pointers into the document, which must stay alive and unchanged until Fields
 * is done.
 */
#include "engine/content/SceneFile.h"

#include <algorithm>
#include <map>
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

// A component as its prefab and the objects made from it write it: the layers' fields, later
// layers over earlier ones. The layers point into the scene's document, so a prefab used a
// thousand times is never copied.
struct ComponentLayers {
    std::string type;
    // The prefab's layer comes first and the placed object's own last; for a field that several
    // layers give, the last one wins.
    std::vector<const json*> layers;
};

// An object as its prefab chain and its own keys give it (see Builder::Expand).
struct ExpandedObject {
    // A key set again further along the prefab chain replaces the earlier pointer, so the placed
    // object has the last word.
    std::map<std::string, const json*, std::less<>> keys;  // all but components and children
    std::vector<ComponentLayers> components;
    std::vector<const json*> children;  // lists of objects, the prefab's first
};

// A component already added to its object but still without its fields. The layers point into the
// document, and objectId is kept for error messages.
struct PendingFields {
    Component* component;
    std::vector<const json*> layers;
    std::string objectId;
};

// Call Objects, Fields and Check once each, in that order. The file name and the prefabs are held
// by reference, so both must outlive the builder.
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
    void Expand(const json& object, const std::string& where, int depth, ExpandedObject& out) const;
    void LayComponents(const json& list, const std::string& where, bool merge,
                       ExpandedObject& out) const;
    void Object(const json& desc, SceneObject* parent, const std::string& parentPath);
    void Place(SceneObject& obj, const ExpandedObject& desc, const std::string& where);
    void LoadField(const PendingFields& p, const std::string& key, const json& value,
                   LoadContext& ctx) const;

    Engine& engine_;
    Scene& scene_;
    const std::string& file_;
    const json& prefabs_;
    std::vector<PendingFields> pending_;
    // Each id has a list because two objects may end up with the same one, for instance two
    // siblings of one name without ids of their own.
    std::unordered_map<std::string, std::vector<SceneObject*>> ids_;
};

// A key outside this set is an error, so a misspelt key is reported and not ignored. "comment" is
// let through and never read.
const std::set<std::string> kObjectKeys = {"name",     "id",       "tag",    "active",
                                           "position", "rotation", "prefab", "components",
                                           "children", "comment"};

// Gives "" for a component that is no object or has no text as its type. Such an entry is kept,
// and Object reports it with the object's id.
std::string TypeOf(const json& component) {
    if (!component.is_object()) return "";
    auto t = component.find("type");
    return t != component.end() && t->is_string() ? t->get<std::string>() : "";
}

// A prefab's object with the user's keys laid over it: components of a type the prefab has
// merge field by field, others and all children are added.
void Builder::Expand(const json& object, const std::string& where, int depth,
                     ExpandedObject& out) const {
    if (!object.is_object()) Fail(where, "an object must be a JSON object");
    auto p = object.find("prefab");
    const bool fromPrefab = p != object.end();
    if (fromPrefab) {
        // The placed object is depth 0 and each prefab one deeper, so a chain of nine prefabs
        // passes and a tenth fails. This ends the recursion when prefabs use each other.
        if (depth > 8) Fail(where, "prefabs nest too deep (a prefab uses itself?)");
        // A "prefab" that is not a text takes the same way out as an unknown name, and the message
        // shows its value.
        auto prefab = p->is_string() ? prefabs_.find(p->get<std::string>()) : prefabs_.end();
        if (prefab == prefabs_.end())
            Fail(where, "prefab " + p->dump() + " is not defined under \"prefabs\"");
        // The prefab goes first, so the loop below lays this object's keys over it. A key left out
        // here, even the name, comes from the prefab.
        Expand(*prefab, where, depth + 1, out);
    }
    for (auto& [k, v] : object.items()) {
        if (k == "prefab") continue;
        if (k == "components")
            LayComponents(v, where, fromPrefab, out);
        else if (k == "children")
            out.children.push_back(&v);
        else
            out.keys[k] = &v;
    }
}

// An object's own list of components is taken as it is (it may hold two of a type); the lists of
// objects made from a prefab merge into the components of their type.
void Builder::LayComponents(const json& list, const std::string& where, bool merge,
                            ExpandedObject& out) const {
    if (!list.is_array()) Fail(where, "\"components\" must be a list");
    for (const json& c : list) {
        std::string type = TypeOf(c);
        auto same = std::find_if(out.components.begin(), out.components.end(),
                                 [&](const ComponentLayers& l) { return l.type == type; });
        // The first component of the type takes the layer, even one this same list added a step
        // earlier. So with merge on, two new entries of one type become one component.
        if (merge && c.is_object() && same != out.components.end())
            same->layers.push_back(&c);
        else
            out.components.push_back({std::move(type), {&c}});
    }
}

void Builder::Objects(const json& list, SceneObject* parent, const std::string& parentPath) {
    if (!list.is_array())
        Fail(parentPath.empty() ? "objects" : parentPath, "expected a list of objects");
    for (const json& desc : list) Object(desc, parent, parentPath);
}

// Expands the description, creates the object, queues its components and then goes through Objects
// for the children. The name may come from a prefab, so it is looked up only after Expand.
void Builder::Object(const json& raw, SceneObject* parent, const std::string& parentPath) {
    std::string where = parentPath.empty() ? "object" : "object under '" + parentPath + "'";
    ExpandedObject desc;
    Expand(raw, where, 0, desc);
    auto nameKey = desc.keys.find("name");
    if (nameKey == desc.keys.end() || !nameKey->second->is_string())
        Fail(where, "every object needs a \"name\"");
    std::string name = nameKey->second->get<std::string>();
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    // Without an "id" the path of names is the id: a "Coin" under "Platform" becomes
    // "Platform/Coin".
    std::string id = path;
    if (auto idKey = desc.keys.find("id"); idKey != desc.keys.end()) {
        if (!idKey->second->is_string()) Fail("object '" + path + "'", "\"id\" must be a text");
        id = idKey->second->get<std::string>();
    }
    where = "object '" + id + "'";
    for (auto& [k, v] : desc.keys)
        if (!kObjectKeys.count(k)) Fail(where, "unknown key \"" + k + "\"");

    SceneObject& obj = scene_.CreateObject(name, parent);
    obj.SetFileId(id);
    ids_[id].push_back(&obj);
    Place(obj, desc, where);

    for (ComponentLayers& c : desc.components) {
        // Looking at the first layer is enough: a later one was added only because its type is
        // equal.
        const json& first = *c.layers.front();
        if (!first.is_object() || !first.contains("type") || !first["type"].is_string())
            Fail(where, "each component needs a \"type\"");
        const ComponentType* type = engine_.Registry().Find(c.type);
        if (!type) Fail(where, "unknown component type '" + c.type + "'");
        // The component is made now but its fields wait for Fields, since a reference may name an
        // object further down the document.
        Component& comp = type->add(obj);
        pending_.push_back({&comp, std::move(c.layers), id});
    }
    // Children get the path and not the id. If "Platform" has the id "p1", its "Coin" is still
    // "Platform/Coin" by default.
    for (const json* list : desc.children) Objects(*list, &obj, path);
}

// The object's own keys: tag, active flag, position and rotation.
void Builder::Place(SceneObject& obj, const ExpandedObject& desc, const std::string& where) {
    // The codecs need a context, though ids_ holds only the objects made so far. Keys that refer
    // to other objects could not be loaded here.
    LoadContext none{engine_, scene_, ids_};
    auto key = [&desc](const char* k) -> const json* {
        auto it = desc.keys.find(k);
        return it == desc.keys.end() ? nullptr : it->second;
    };
    // An absent key leaves the object as CreateObject made it. A FieldError knows nothing of the
    // object, so it is thrown again as a SceneLoadError that names it.
    try {
        if (const json* j = key("tag")) {
            std::string tag;
            field_detail::Codec<std::string>::Load(tag, JsonField(*j), none);
            obj.SetTag(tag);
        }
        if (const json* j = key("active")) {
            bool active = true;
            field_detail::Codec<bool>::Load(active, JsonField(*j), none);
            obj.Show(active);
        }
        Vec3 v;
        if (const json* j = key("position")) {
            field_detail::Codec<Vec3>::Load(v, JsonField(*j), none);
            obj.SetLocalPosition(v);
        }
        if (const json* j = key("rotation")) {
            field_detail::Codec<Vec3>::Load(v, JsonField(*j), none);
            obj.SetRotation(v);
        }
    } catch (const FieldError& e) {
        Fail(where, e.what());
    }
}

void Builder::Check() const {
    // Type() is dereferenced here and in LoadField, so a registered component must return its
    // table.
    for (const PendingFields& p : pending_) {
        const ComponentType& type = *p.component->Type();
        if (std::string problem = p.component->LoadProblem(); !problem.empty())
            Fail("object '" + p.objectId + "': " + type.name, problem);
        // Not every field has an unset test. Where there is one, it counts only if the field is
        // not optional.
        for (const FieldEntry& f : type.fields)
            if (f.unset && !f.optional && f.unset(*p.component))
                Fail("object '" + p.objectId + "': " + type.name + "." + f.key,
                     "a reference it needs is not set");
    }
}

void Builder::LoadField(const PendingFields& p, const std::string& key, const json& value,
                        LoadContext& ctx) const {
    if (key == "type" || key == "comment") return;
    const ComponentType* type = p.component->Type();
    // A lambda, so the text is put together only when something fails.
    auto where = [&] { return "object '" + p.objectId + "': " + type->name + "." + key; };
    const FieldEntry* field = type->FindField(key);
    if (!field) Fail(where(), "no such field");
    // A table entry without a loader can be written to a dump but not set from a file.
    if (!field->load) Fail(where(), "is what the component does, not a field a file sets");
    try {
        field->load(*p.component, JsonField(value), ctx);
    } catch (const FieldError& e) {
        Fail(where(), e.what());
    }
}

void Builder::Fields() {
    LoadContext ctx{engine_, scene_, ids_};
    for (const PendingFields& p : pending_) {
        if (p.layers.size() == 1) {
            for (auto& [key, value] : p.layers.front()->items()) LoadField(p, key, value, ctx);
            continue;
        }
        // The last layer's value of each field, in the order of the keys, as one merged
        // component would give them.
        std::map<std::string, const json*, std::less<>> merged;
        // A field's value is replaced whole, lists included. With speed 2 in the prefab and 5 in
        // the object, the loader runs once, with 5.
        for (const json* layer : p.layers)
            for (auto& [key, value] : layer->items()) merged[key] = &value;
        for (auto& [key, value] : merged) LoadField(p, key, *value, ctx);
    }
}

}  // namespace

std::unique_ptr<Scene> SceneFile::Build(Engine& engine, const json& doc, const std::string& file,
                                        const std::string& name, int index) {
    if (!doc.is_object()) throw SceneLoadError(file + ": a scene is a JSON object");
    static const std::set<std::string> kSceneKeys = {"name", "gravity", "prefabs", "objects",
                                                     "comment"};
    // "template" and "overrides" are not scene keys here: SceneList::ReadDocument resolves and
    // removes them before it hands the document on.
    for (auto& [k, v] : doc.items())
        if (!kSceneKeys.count(k)) throw SceneLoadError(file + ": unknown scene key \"" + k + "\"");
    auto scene = std::make_unique<Scene>(engine, name, index);
    if (doc.contains("gravity")) {
        const json& g = doc["gravity"];
        if (!g.is_array() || g.size() != 2 || !g[0].is_number() || !g[1].is_number())
            throw SceneLoadError(file + ": \"gravity\" must be [x, y]");
        scene->Physics().SetGravity({g[0].get<float>(), g[1].get<float>()});
    }
    // Static, because the builder keeps a reference to the prefabs and needs an empty object that
    // lasts when the document has none.
    static const json kNoPrefabs = json::object();
    const json& prefabs = doc.contains("prefabs") ? doc["prefabs"] : kNoPrefabs;
    if (!prefabs.is_object()) throw SceneLoadError(file + ": \"prefabs\" must be an object");
    Builder builder(engine, *scene, file, prefabs);
    // The builder keeps pointers into the document until the fields are read: no copies here.
    static const json kNoObjects = json::array();
    auto objects = doc.find("objects");
    builder.Objects(objects != doc.end() ? *objects : kNoObjects, nullptr, "");
    // Only now are all ids known. If any pass throws, the unique_ptr destroys the half-built scene
    // and the caller gets none.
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
    // The document is local, which is enough since the builder ends inside Build. Templates are
    // not resolved on this way, so a text with "template" is refused as having an unknown key.
    return Build(engine, doc, name, name, index);
}

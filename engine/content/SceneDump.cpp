/*
 * Turns the active scene into JSON and a frame's state into one hash. DumpScene walks the scene's
 * objects and their components, and a component's field table writes each value through a
 * JsonWriter made for that field. DumpSceneText and SceneDigest both start from DumpScene, so what
 * a field table writes reaches the text and the digest alike.
 */
#include "engine/content/SceneDump.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldWriter.h"
#include "engine/core/Scene.h"
#include "engine/store/KeyValueStore.h"

namespace {
using nlohmann::json;

// Writes one value into a slot of the dump; lists nest.
class JsonWriter final : public FieldWriter {
  public:
    explicit JsonWriter(json& slot) : slot_(slot) {}
    void Null() override { Put(nullptr); }
    void Bool(bool v) override { Put(v); }
    void Integer(std::int64_t v) override { Put(v); }
    void Unsigned(std::uint64_t v) override { Put(v); }
    void Number(double v) override { Put(v); }
    void Text(const std::string& v) override { Put(v); }
    void BeginList() override { lists_.push_back(&Put(json::array())); }
    void EndList() override { lists_.pop_back(); }

  private:
    // With no list open the value replaces the slot, otherwise it goes at the end of the innermost
    // list. BeginList keeps the returned reference: in an open list, 1, BeginList, 2, EndList
    // gives [1,[2]]. The kept pointer holds because an outer list does not grow while an inner one
    // is open.
    json& Put(json v) {
        if (lists_.empty()) return slot_ = std::move(v);
        lists_.back()->push_back(std::move(v));
        return lists_.back()->back();
    }

    json& slot_;
    std::vector<json*> lists_;  // the lists being filled, innermost last
};

// A component as its field table writes it, under its type's name.
json DumpComponent(const Component& c) {
    json out = json::object();
    out["type"] = c.TypeName();
    // A component without a field table is dumped by its type name alone.
    if (!c.Type()) return out;
    for (const FieldEntry& f : c.Type()->fields) {
        JsonWriter w(out[f.key]);
        f.write(c, w);
    }
    return out;
}

json DumpObject(const SceneObject& o) {
    json j;
    j["name"] = o.Name();
    j["id"] = o.FileId();
    j["tag"] = o.Tag();
    j["shown"] = o.IsShown();
    j["shownInTree"] = o.IsShownInTree();
    Vec3 p = o.Position(), r = o.Rotation();
    j["position"] = {p.x, p.y, p.z};
    j["rotation"] = {r.x, r.y, r.z};
    json components = json::array();
    for (auto& c : o.Components()) components.push_back(DumpComponent(*c));
    j["components"] = std::move(components);
    return j;
}
}  // namespace

json DumpScene(Engine& engine) {
    json out;
    Scene* scene = engine.ActiveScene();
    out["speed"] = engine.Time().Speed();
    if (!scene) return out;
    out["index"] = scene->Index();
    out["name"] = scene->Name();
    json objects = json::array();
    for (SceneObject* o : scene->Objects()) objects.push_back(DumpObject(*o));
    out["objects"] = std::move(objects);
    return out;
}

std::string DumpSceneText(Engine& engine) {
    return DumpScene(engine).dump(1);
}

std::uint64_t SceneDigest(Engine& engine) {
    std::uint64_t h = 1469598103934665603ull;  // 64-bit FNV-1a
    auto add = [&h](const std::string& text) {
        // Read as unsigned char so that a byte over 127 is not sign-extended before the xor.
        for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    };
    add(DumpScene(engine).dump());
    add(engine.Store().ToJson());
    double clock = engine.Time().GameTime();
    // The clock goes in as raw bytes, so times that differ only in the last bit still differ here.
    add(std::string(reinterpret_cast<const char*>(&clock), sizeof clock));
    return h;
}

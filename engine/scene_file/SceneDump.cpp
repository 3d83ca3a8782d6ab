/*
 * Turns the running game's state into JSON, and into one number for comparing two states.
 * SceneDigest hashes the text of DumpScene, then the store's entries, then the game clock, each
 * continuing from the last hash, so their order matters.
 */
#include "engine/scene_file/SceneDump.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/store/KeyValueStore.h"

nlohmann::json DumpScene(Engine& engine) {
    nlohmann::json out;
    Scene* scene = engine.ActiveScene();
    out["speed"] = engine.Time().Speed();
    // Without an active scene the result holds the speed alone.
    if (!scene) return out;
    out["index"] = scene->Index();
    out["name"] = scene->Name();
    nlohmann::json objects = nlohmann::json::array();
    for (SceneObject* o : scene->Objects()) {
        nlohmann::json j;
        j["name"] = o->Name();
        j["id"] = o->FileId();
        j["tag"] = o->Tag();
        j["shown"] = o->IsShown();
        j["shownInTree"] = o->IsShownInTree();
        Vec3 p = o->Position(), r = o->Rotation();
        j["position"] = {p.x, p.y, p.z};
        j["rotation"] = {r.x, r.y, r.z};
        for (auto& c : o->Components()) c->DumpState(j);
        objects.push_back(std::move(j));
    }
    out["objects"] = std::move(objects);
    return out;
}

std::uint64_t SceneDigest(Engine& engine) {
    std::uint64_t h = 1469598103934665603ull;  // 64-bit FNV-1a
    auto add = [&h](const std::string& text) {
        for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    };
    add(DumpScene(engine).dump());
    // ToJson sorts its keys, so the order in which entries were stored does not affect the digest.
    add(engine.Store().ToJson());
    double clock = engine.Time().GameTime();
    // The clock's raw bytes are hashed, so even a difference lost in rounded text counts.
    add(std::string(reinterpret_cast<const char*>(&clock), sizeof clock));
    return h;
}

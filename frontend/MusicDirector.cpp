/*
 * Picks a theme once per scene load and a volume every frame; a jingle silences the rest of the
 * scene. Without a scene or with music off it returns silence before touching its state, so a
 * scene loaded meanwhile is looked up when music returns.
 */
#include "frontend/MusicDirector.h"

#include <algorithm>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Backdrop.h"
#include "engine/store/KeyValueStore.h"

namespace {
constexpr float kPlaying = 0.55f;
constexpr float kPaused = 0.2f;  // ducked under the pause screen

const Backdrop* BackdropOf(const Scene& scene) {
    for (Backdrop* b : scene.ComponentsOf<Backdrop>())
        if (b->Object().IsShownInTree()) return b;
    return nullptr;
}
}  // namespace

std::string MusicDirector::ThemeForScenery(const std::string& scenery) {
    static constexpr std::string_view kNight[] = {"hollow", "night",  "manor", "citadel",
                                                  "cosmos", "embers", "caves"};
    static constexpr std::string_view kDrive[] = {"works", "peaks", "storm"};
    // Names must match exactly; any other scenery, an empty one included, gets "bright".
    for (std::string_view s : kNight)
        if (scenery == s) return "night";
    for (std::string_view s : kDrive)
        if (scenery == s) return "drive";
    return "bright";
}

MusicCue MusicDirector::Update(Engine& engine, bool jingle) {
    Scene* scene = engine.ActiveScene();
    if (!scene || engine.Store().GetInt("Music", 1) == 0) return {};
    // The theme belongs to the scene: looked up once per load, not in every frame.
    if (engine.SceneLoads() != sceneLoads_) {
        sceneLoads_ = engine.SceneLoads();
        // A new scene lifts the silence left by the last one's jingle.
        stopped_ = false;
        const Backdrop* backdrop = BackdropOf(*scene);
        theme_ = backdrop ? ThemeForScenery(backdrop->scenery) : "menu";
    }
    if (jingle) stopped_ = true;
    if (stopped_) return {};
    MusicCue cue;
    cue.theme = theme_;
    // A clock speed of zero counts as paused.
    cue.volume = engine.Time().Speed() <= 0 ? kPaused : kPlaying;
    return cue;
}

// Building one frame's draw list for a busy screen: 2,000 visible sprites (some of them children
// of moving bodies, some mirrored and turned, a few tiled), a trail, a particle effect and a
// small UI. The list must cost well under a millisecond so that a phone has time left to draw.

#include <benchmark/benchmark.h>

#include "engine/builtin/MakeEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UiElements.h"
#include "frontend/DrawList.h"

namespace {
constexpr int kSprites = 2000;
const char* const kShapes[] = {"ground", "coin", "spike", "ghost", "square"};

void AddUi(Scene& scene) {
    SceneObject& canvas = scene.CreateObject("UI");
    canvas.Add<UiLayer>();
    for (int i = 0; i < 6; ++i) {
        SceneObject& b = scene.CreateObject("Button", &canvas);
        auto& rect = b.Add<UiRect>();
        rect.anchor = {i % 2 ? 1.0f : 0.0f, 1};
        rect.offset = {i % 2 ? -80.0f : 80.0f, -60.0f - 90.0f * (i / 2)};
        b.Add<Image>();
        b.Add<Button>();
        SceneObject& label = scene.CreateObject("Label", &b);
        label.Add<UiRect>().stretch = true;
        label.Add<TextLabel>().text = "LABEL";
    }
}

void BuildScene(Scene& scene) {
    SceneObject& cam = scene.CreateObject("Camera");
    cam.Add<Camera>().viewHalfHeight = 8;
    for (int i = 0; i < kSprites; ++i) {
        // A 50 x 40 grid over the 28 x 16 units the camera shows.
        SceneObject& o = scene.CreateObject("Sprite");
        o.SetLocalPosition({-13.5f + 0.55f * (i % 50), -7.5f + 0.38f * (i / 50), 0});
        if (i % 7 == 0) o.SetRotation({0, 180, 15.0f * (i % 5)});
        auto& r = o.Add<SpriteRenderer>();
        r.shape = kShapes[i % 5];
        r.order = i % 3;
        r.size = {0.5f, 0.35f};
        if (i % 50 == 0) r.tile = 0.1f;
        if (i % 20 == 0) {  // a small moving body carrying a child sprite
            o.Add<RigidBody>().gravityScale = 0;
            o.Add<CircleCollider>();
            SceneObject& child = scene.CreateObject("Child", &o);
            child.SetLocalPosition({0.1f, 0.1f, 0});
            child.Add<SpriteRenderer>().shape = "particle";
            ++i;
        }
    }
    AddUi(scene);
}

void BM_BuildDrawList(benchmark::State& state) {
    auto made = MakeEngine({}, std::make_unique<KeyValueStore>());
    Engine& engine = *made;
    Scene& scene = engine.NewScene("bench", 1);
    BuildScene(scene);
    scene.Awaken();
    engine.RunFrame(1.0 / 60.0);
    DrawList list;
    WorldView view = FindView(scene, {2400, 1080});
    for (auto _ : state) {
        BuildDrawList(scene, view, 0.5f, engine.Time().GameTime(), list);
        benchmark::DoNotOptimize(list.world.data());
    }
    state.counters["world"] = static_cast<double>(list.world.size());
    state.counters["ui"] = static_cast<double>(list.ui.size());
}
BENCHMARK(BM_BuildDrawList)->Unit(benchmark::kMicrosecond);
}  // namespace

// The distance culling's frame in a long level: `range(0)` objects under the four culled tags
// (a quarter each) among `range(1)` untagged ones, the ball half way along. The frame should cost
// time in proportion to the tagged objects only: the untagged ones are never looked at.

#include <benchmark/benchmark.h>

#include "engine/builtin/MakeEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleEffect.h"
#include "engine/render/Renderer.h"
#include "engine/store/KeyValueStore.h"
#include "level_objects/ObjectManager.h"

namespace {
constexpr float kSpacing = 0.5f;  // world units between neighbouring objects along the level

// The parts each culled tag's objects carry in the levels.
void MakeTagged(SceneObject& o, int i) {
    switch (i % 4) {
        case 0:
            o.SetTag("Danger");
            o.Add<SpriteRenderer>();
            o.Add<BoxCollider>().SetSensor(true);
            break;
        case 1:
            o.SetTag("Ground");
            o.Add<MeshRenderer>();
            o.Add<BoxCollider>();
            if (i % 40 == 1) o.Add<RigidBody>().bodyType = BodyType::Kinematic;
            break;
        case 2:
            o.SetTag("Coin");
            o.Add<SpriteRenderer>();
            o.Add<CircleCollider>().SetSensor(true);
            break;
        default:
            o.SetTag("LavaParticleSystem");
            o.Add<ParticleEffect>();
            break;
    }
}

void BM_ObjectManagerFrame(benchmark::State& state) {
    const int tagged = static_cast<int>(state.range(0));
    const int untagged = static_cast<int>(state.range(1));
    const int total = tagged + untagged;
    auto made = MakeEngine({}, std::make_unique<KeyValueStore>());
    Engine& engine = *made;
    Scene& scene = engine.NewScene("bench", 1);
    // Tagged objects spread evenly among the untagged ones, all along one long level.
    int madeTagged = 0;
    for (int i = 0; i < total; ++i) {
        SceneObject& o = scene.CreateObject("Thing");
        o.SetLocalPosition({static_cast<float>(i) * kSpacing, static_cast<float>(i % 5), 0});
        bool isTagged =
            static_cast<long long>(madeTagged) * total < static_cast<long long>(i + 1) * tagged;
        if (isTagged)
            MakeTagged(o, madeTagged++);
        else
            o.Add<SpriteRenderer>();
    }
    SceneObject& ball = scene.CreateObject("Ball");
    ball.SetLocalPosition({static_cast<float>(total) * kSpacing * 0.5f + 0.25f, 1, 0});
    ObjectManager& manager = scene.CreateObject("Manager").Add<ObjectManager>();
    manager.Ball = &ball;
    scene.Awaken();
    engine.RunFrame(1.0 /
                    60.0);  // builds the colliders and culls once: the frames below are steady
    for (auto _ : state) manager.OnFrame();
    state.counters["tagged"] = static_cast<double>(madeTagged);
    state.counters["ns_per_tagged"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * madeTagged,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ObjectManagerFrame)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({1000, 90000})
    ->Args({10000, 90000})
    ->Unit(benchmark::kMicrosecond);
}  // namespace

// The engine's own cost next to Box2D's: a whole frame of a scene of 10,000 static colliders and
// one rolling ball against a bare Box2D world holding the same shapes, and the tag search.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "engine/builtin/MakeEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Renderer.h"
#include "engine/store/KeyValueStore.h"
#include "level_objects/ObjectManager.h"

namespace {
constexpr int kStatics = 10000;
constexpr int kFrames = 300;  // five seconds of play per iteration

// Blocks in a long row the ball rolls over, plus scattered hazards and coins above it.
Vec2 StaticSpot(int i) {
    if (i % 2 == 0) return {static_cast<float>(i / 2), -0.5f};
    return {static_cast<float>(i / 2) + 0.5f, 6.0f + static_cast<float>(i % 7)};
}

// Every fourth spot is a coin, round as the levels' coins are (culling switches a coin's circle).
bool IsCoin(int i) {
    return i % 4 == 3;
}

// The same shape in a bare world, on its one static body.
void AddBareShape(b2Body& statics, int i) {
    Vec2 p = StaticSpot(i);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f, {p.x, p.y}, 0);
    b2CircleShape circle;
    circle.m_radius = 0.5f;  // the engine's circle collider default
    circle.m_p = {p.x, p.y};
    b2FixtureDef def;
    def.shape = IsCoin(i) ? static_cast<const b2Shape*>(&circle) : &box;
    def.friction = 0.4f;  // the engine's colliders' own, so both worlds play the same run
    statics.CreateFixture(&def);
}

// The statics as a level has them when `tagged`: the row is ground, the blocks above it hazards
// and coins, culled by distance every frame.
void MakeStatics(Scene& scene, bool tagged) {
    for (int i = 0; i < kStatics; ++i) {
        SceneObject& o = scene.CreateObject("Block");
        Vec2 p = StaticSpot(i);
        o.SetLocalPosition({p.x, p.y, 0});
        if (IsCoin(i))
            o.Add<CircleCollider>();
        else
            o.Add<BoxCollider>();
        if (!tagged) continue;
        if (i % 2 == 0) {
            o.SetTag("Ground");
            o.Add<MeshRenderer>();
        } else {
            o.SetTag(IsCoin(i) ? "Coin" : "Danger");
            o.Add<SpriteRenderer>();
        }
    }
}

void BM_EngineFrame(benchmark::State& state) {
    const bool tagged = state.range(0) != 0;
    auto made = MakeEngine({}, std::make_unique<KeyValueStore>());
    Engine& engine = *made;
    Scene& scene = engine.NewScene("bench", 1);
    MakeStatics(scene, tagged);
    SceneObject& ball = scene.CreateObject("Ball");
    ball.SetLocalPosition({2, 0.6f, 0});
    auto& rb = ball.Add<RigidBody>();
    ball.Add<CircleCollider>();
    if (tagged) scene.CreateObject("Manager").Add<ObjectManager>().Ball = &ball;
    scene.Awaken();
    engine.RunFrame(1.0 / 60.0);
    for (auto _ : state) {
        // Both benchmarks play the same run: kFrames frames of rolling from the same start.
        state.PauseTiming();
        ball.SetPosition({2, 0.6f, 0});
        rb.SetVelocity({0, 0});
        rb.SetAngularVelocity(0);
        state.ResumeTiming();
        for (int f = 0; f < kFrames; ++f) {
            rb.AddForce({11.4f, 0});
            engine.RunFrame(1.0 / 60.0);
        }
    }
    state.counters["ball_x"] = ball.Position().x;
    state.counters["frame_us"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrames,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// 0: untagged colliders; 1: tagged ones under distance culling, as in a level.
BENCHMARK(BM_EngineFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A freshly built scene of 10,000 tagged objects waking up and playing its first frame: culling
// runs as the scene wakes, so the far hazards' and coins' colliders are never made; the ground's
// are (the ground is never switched off).
void BM_FirstFrameAfterLoad(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = MakeEngine(std::filesystem::path{}, std::make_unique<KeyValueStore>());
        Scene& scene = engine->NewScene("bench", 1);
        MakeStatics(scene, true);
        SceneObject& ball = scene.CreateObject("Ball");
        ball.SetLocalPosition({kStatics / 4.0f, 0.6f, 0});
        ball.Add<RigidBody>();
        ball.Add<CircleCollider>();
        scene.CreateObject("Manager").Add<ObjectManager>().Ball = &ball;
        state.ResumeTiming();
        scene.Awaken();
        engine->RunFrame(1.0 / 60.0);
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstFrameAfterLoad)->Unit(benchmark::kMillisecond);

// What the first frame cannot go under: Box2D alone making the 5,000 ground blocks that the
// engine's first frame makes (the hazards and coins are culled before they are made) and
// stepping once.
void BM_BareFirstFrame(benchmark::State& state) {
    std::unique_ptr<b2World> world;
    for (auto _ : state) {
        state.PauseTiming();
        world.reset();  // the last world's teardown is not this frame's
        state.ResumeTiming();
        world = std::make_unique<b2World>(b2Vec2(0, -9.81f));
        b2BodyDef sdef;
        b2Body* statics = world->CreateBody(&sdef);
        for (int i = 0; i < kStatics; i += 2) AddBareShape(*statics, i);
        b2BodyDef bdef;
        bdef.type = b2_dynamicBody;
        bdef.position = {kStatics / 4.0f, 0.6f};
        b2CircleShape circle;
        circle.m_radius = 0.5f;
        world->CreateBody(&bdef)->CreateFixture(&circle, 1.0f);
        world->Step(1.0f / 60.0f, 8, 3);
    }
}
BENCHMARK(BM_BareFirstFrame)->Unit(benchmark::kMillisecond);

void BM_BareBox2DStep(benchmark::State& state) {
    b2World world({0, -9.81f});
    b2BodyDef sdef;
    b2Body* statics = world.CreateBody(&sdef);
    for (int i = 0; i < kStatics; ++i) AddBareShape(*statics, i);
    b2BodyDef bdef;
    bdef.type = b2_dynamicBody;
    bdef.position = {2, 0.6f};
    bdef.angularDamping = 0.05f;  // the engine's rigid body default
    b2Body* ball = world.CreateBody(&bdef);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    b2FixtureDef fdef;
    fdef.shape = &circle;
    fdef.density = 1.0f;
    fdef.friction = 0.4f;
    ball->CreateFixture(&fdef);
    b2MassData md;
    ball->GetMassData(&md);
    md.I *= 1.0f / md.mass;
    md.mass = 1.0f;  // the engine's ball has mass 1 too
    ball->SetMassData(&md);
    world.Step(1.0f / 60.0f, 8, 3);
    for (auto _ : state) {
        state.PauseTiming();
        ball->SetTransform({2, 0.6f}, 0);
        ball->SetLinearVelocity({0, 0});
        ball->SetAngularVelocity(0);
        state.ResumeTiming();
        for (int f = 0; f < kFrames; ++f) {
            ball->ApplyForceToCenter({11.4f, 0}, true);
            world.Step(1.0f / 60.0f, 8, 3);
        }
    }
    state.counters["ball_x"] = ball->GetPosition().x;
    state.counters["frame_us"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kFrames,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BareBox2DStep)->Unit(benchmark::kMicrosecond);

// 10 tagged objects among `range(0)` objects: the search should cost the same for any size.
void BM_FindTagged(benchmark::State& state) {
    auto made = MakeEngine({}, std::make_unique<KeyValueStore>());
    Engine& engine = *made;
    Scene& scene = engine.NewScene("bench", 1);
    int total = static_cast<int>(state.range(0));
    for (int i = 0; i < total; ++i) {
        SceneObject& o = scene.CreateObject("Thing");
        o.SetTag(i % (total / 10) == 0 ? "Danger" : "Untagged");
    }
    scene.Awaken();
    std::vector<SceneObject*> found;
    for (auto _ : state) {
        scene.FindTagged("Danger", found);
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["matches"] = static_cast<double>(found.size());
}
BENCHMARK(BM_FindTagged)->Arg(100)->Arg(10000)->Unit(benchmark::kNanosecond);
}  // namespace

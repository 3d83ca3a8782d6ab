// A real level's cost: level 19 (the most objects) loaded, and its frames played from its
// three-star replay against a bare Box2D world that holds the same bodies and shapes (copied from
// the engine's world mid-level) stepped as often. The ratio is the engine's own share of a frame.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "app/GameSetup.h"
#include "app/InputScript.h"
#include "app/ReplayRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/KeyValueStore.h"

namespace {
const std::filesystem::path kContent = BALLGAME_SOURCE_CONTENT;
constexpr int kLevel = 19;
constexpr long kFrom = 600;  // ten seconds in: culling and the movers are in full swing
constexpr long kFrames = 600;

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

// A world of the same bodies and fixtures, in the same state, with no engine around it.
std::unique_ptr<b2World> CopyWorld(b2World& from) {
    auto to = std::make_unique<b2World>(from.GetGravity());
    for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) {
        b2BodyDef def;
        def.type = b->GetType();
        def.position = b->GetPosition();
        def.angle = b->GetAngle();
        def.linearVelocity = b->GetLinearVelocity();
        def.angularVelocity = b->GetAngularVelocity();
        def.linearDamping = b->GetLinearDamping();
        def.angularDamping = b->GetAngularDamping();
        def.gravityScale = b->GetGravityScale();
        def.fixedRotation = b->IsFixedRotation();
        def.bullet = b->IsBullet();
        def.awake = b->IsAwake();
        def.enabled = b->IsEnabled();
        b2Body* copy = to->CreateBody(&def);
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            b2FixtureDef fd;
            fd.shape = f->GetShape();
            fd.friction = f->GetFriction();
            fd.restitution = f->GetRestitution();
            fd.density = f->GetDensity();
            fd.isSensor = f->IsSensor();
            fd.filter = f->GetFilterData();
            copy->CreateFixture(&fd);
        }
        b2MassData mass;
        b->GetMassData(&mass);
        if (def.type == b2_dynamicBody) copy->SetMassData(&mass);
    }
    return to;
}

std::optional<InputScript> Replay() {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.txt", kLevel);
    std::string error;
    return InputScript::Read((kContent / "replays" / name).string(), error);
}

void BM_Level19FrameAgainstBareWorld(benchmark::State& state) {
    std::optional<InputScript> script = Replay();
    if (!script) return state.SkipWithError("no replay of level 19");
    double engineSeconds = 0, bareSeconds = 0;
    long frames = 0;
    for (auto _ : state) {
        auto engine = CreateGame(kContent, std::make_unique<KeyValueStore>());
        std::unique_ptr<b2World> bare;
        Clock::time_point start;
        double played = 0;
        PlayReplay(*engine, *script, kLevel, kFrom + kFrames + 10, [&](long frame) {
            if (frame == kFrom) {
                bare = CopyWorld(PhysicsWorld::Of(*engine->ActiveScene()).World());
                start = Clock::now();
            } else if (frame == kFrom + kFrames) {
                played = Since(start);
            }
        });
        if (!bare || played == 0) return state.SkipWithError("the replay ended before the window");
        Clock::time_point t = Clock::now();
        for (long f = 0; f < kFrames; ++f) bare->Step(1.0f / 60.0f, 8, 3);
        double stepped = Since(t);
        state.SetIterationTime(played);
        engineSeconds += played;
        bareSeconds += stepped;
        frames += kFrames;
    }
    state.counters["frame_us"] = engineSeconds / frames * 1e6;
    state.counters["bare_step_us"] = bareSeconds / frames * 1e6;
    state.counters["ratio"] = engineSeconds / bareSeconds;
}
BENCHMARK(BM_Level19FrameAgainstBareWorld)->UseManualTime()->Unit(benchmark::kMillisecond);

// Opening the level: its file read, laid out on the template and built into a scene.
void BM_Level19Load(benchmark::State& state) {
    auto engine = CreateGame(kContent, std::make_unique<KeyValueStore>());
    for (auto _ : state)
        if (!engine->LoadSceneNow(kLevel)) return state.SkipWithError("level 19 did not load");
}
BENCHMARK(BM_Level19Load)->Unit(benchmark::kMillisecond);
}  // namespace

// A real level's cost: level 19 (the most objects) loaded, and its frames played from its
// three-star replay against a bare Box2D world that holds the same bodies and shapes (copied from
// the engine's world mid-level) and plays the same run: its movers move and its ball rolls and
// jumps as the engine's do. The ratio is the engine's own share of a frame.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <vector>

#include "app/GameSetup.h"
#include "app/InputScript.h"
#include "app/ReplayRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/store/KeyValueStore.h"
#include "level_run/BallMovement.h"

namespace {
const std::filesystem::path kContent = BALLGAME_SOURCE_CONTENT;
constexpr int kLevel = 19;
constexpr long kFrom = 600;  // ten seconds in: culling and the movers are in full swing
constexpr long kFrames = 600;

using Clock = std::chrono::steady_clock;
double Since(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double>(to - from).count();
}

// A world of the same bodies and fixtures, in the same state, with no engine around it, and which
// of its bodies stands for which of the engine's.
struct BareWorld {
    std::unique_ptr<b2World> world;
    std::unordered_map<const b2Body*, b2Body*> twin;
};

BareWorld CopyWorld(b2World& from) {
    BareWorld bare{std::make_unique<b2World>(from.GetGravity()), {}};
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
        b2Body* copy = bare.world->CreateBody(&def);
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
        bare.twin[b] = copy;
    }
    return bare;
}

// What one step of the bare world is given, so it plays the engine's run: a mover's velocity
// towards where the engine's mover ended the frame, a rolling body's velocity as the engine's
// step began, and the ball's push.
struct StepInput {
    b2Body* body;
    b2Vec2 velocity;
    float spin;
    b2Vec2 force;
};

// Read after engine frame k, for the bare world's step k: movers head for the engine's settled
// spot; rolling bodies start from the engine's state after frame k-1 (held in `last`).
void ReadInputs(b2World& engineWorld, const BareWorld& bare, const RigidBody* ball, Vec2 push,
                std::unordered_map<const b2Body*, StepInput>& last, std::vector<StepInput>& out) {
    constexpr float dt = 1.0f / 60.0f;
    out.clear();
    for (b2Body* b = engineWorld.GetBodyList(); b; b = b->GetNext()) {
        auto it = bare.twin.find(b);
        if (it == bare.twin.end() || b->GetType() == b2_staticBody) continue;
        b2Body* copy = it->second;
        if (b->GetType() == b2_kinematicBody) {
            b2Vec2 to = b->GetPosition(), at = copy->GetPosition();
            out.push_back(
                {copy, (1.0f / dt) * (to - at), (b->GetAngle() - copy->GetAngle()) / dt, {0, 0}});
            continue;
        }
        if (auto was = last.find(b); was != last.end()) out.push_back(was->second);
        b2Vec2 force = ball && ball->Body() == b ? b2Vec2(push.x, push.y) : b2Vec2(0, 0);
        last[b] = {copy, b->GetLinearVelocity(), b->GetAngularVelocity(), force};
    }
}

void Give(const std::vector<StepInput>& inputs) {
    for (const StepInput& in : inputs) {
        in.body->SetLinearVelocity(in.velocity);
        in.body->SetAngularVelocity(in.spin);
        if (in.force.x != 0 || in.force.y != 0) in.body->ApplyForceToCenter(in.force, true);
        if (in.body->GetType() == b2_kinematicBody) in.body->SetAwake(true);
    }
}

std::optional<InputScript> Replay() {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.txt", kLevel);
    std::string error;
    return InputScript::Read((kContent / "replays" / name).string(), error);
}

// The engine and the bare world take turns, a frame and a step, as a game built on bare Box2D
// would step its world between its own work: each is timed on its own, and the reading of the
// engine's state between them is timed in neither.
void BM_Level19FrameAgainstBareWorld(benchmark::State& state) {
    std::optional<InputScript> script = Replay();
    if (!script) return state.SkipWithError("no replay of level 19");
    double engineSeconds = 0, bareSeconds = 0, ballGap = 0;
    long frames = 0;
    for (auto _ : state) {
        auto engine = CreateGame(kContent, std::make_unique<KeyValueStore>());
        BareWorld bare;
        BallMovement* mover = nullptr;
        std::unordered_map<const b2Body*, StepInput> last;
        std::vector<StepInput> inputs;
        Clock::time_point frameEnd;
        double played = 0, stepped = 0;
        PlayReplay(*engine, *script, kLevel, kFrom + kFrames + 10, [&](long frame) {
            Clock::time_point now = Clock::now();
            if (frame < kFrom || frame > kFrom + kFrames) return;
            b2World& world = PhysicsWorld::Of(*engine->ActiveScene()).World();
            if (frame == kFrom) {
                bare = CopyWorld(world);
                auto movers = engine->ActiveScene()->ComponentsOf<BallMovement>();
                mover = movers.empty() ? nullptr : movers.front();
            } else {
                played += Since(frameEnd, now);
            }
            const RigidBody* ball = mover ? &*mover->rb : nullptr;
            Vec2 push{mover ? mover->speed : 0.0f, 0};
            ReadInputs(world, bare, ball, push, last, inputs);
            if (frame > kFrom) {
                Clock::time_point t = Clock::now();
                Give(inputs);
                bare.world->Step(1.0f / 60.0f, 8, 3);
                stepped += Since(t, Clock::now());
            }
            if (frame == kFrom + kFrames && ball)
                ballGap =
                    ball->Body()->GetPosition().x - bare.twin.at(ball->Body())->GetPosition().x;
            frameEnd = Clock::now();
        });
        if (!bare.world || played == 0) return state.SkipWithError("the replay ended early");
        state.SetIterationTime(played);
        engineSeconds += played;
        bareSeconds += stepped;
        frames += kFrames;
    }
    state.counters["frame_us"] = engineSeconds / frames * 1e6;
    state.counters["bare_step_us"] = bareSeconds / frames * 1e6;
    state.counters["ratio"] = engineSeconds / bareSeconds;
    // How far the bare world's ball ended from the engine's: near 0 when both played one run.
    state.counters["ball_gap"] = ballGap;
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

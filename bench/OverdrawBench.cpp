// How many screens of pixels a level's frame blends, in both graphics modes, for the busiest
// moments of the levels: the world of a phone's GPU, measured on a desktop that has none to show
// it. The run fails past the bounds the game keeps (performance mode 2.5, better graphics 6).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>

#include "app/GameSetup.h"
#include "app/InputScript.h"
#include "app/ReplayRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "frontend/DrawList.h"

namespace {
const std::filesystem::path kContent = BALLGAME_SOURCE_CONTENT;
constexpr float kPerformanceBound = 2.5f, kBetterBound = 6.0f;
constexpr Vec2 kPhone{2400, 1080};

// The most screens any frame of the level's replay blends, with `layers` of scenery.
float WorstFills(int level, int layers) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.txt", level);
    std::string error;
    std::optional<InputScript> script =
        InputScript::Read((kContent / "replays" / name).string(), error);
    if (!script) return -1;
    auto engine = CreateGame(kContent, std::make_unique<KeyValueStore>());
    DrawList list;
    list.sceneryLayers = layers;
    float worst = 0;
    PlayReplay(*engine, *script, level, script->LastFrame() + 600, [&](long frame) {
        if (frame % 10 != 0) return;
        const Scene& scene = *engine->ActiveScene();
        BuildDrawList(scene, FindView(scene, kPhone), 1, engine->Time().GameTime(), list);
        worst = std::max(worst, ScreenFills(list, kPhone));
    });
    return worst;
}

void BM_LevelOverdraw(benchmark::State& state) {
    int level = static_cast<int>(state.range(0));
    float performance = 0, better = 0;
    for (auto _ : state) {
        performance = WorstFills(level, 1);
        better = WorstFills(level, DrawList::kAllSceneryLayers);
    }
    state.counters["fills_performance"] = performance;
    state.counters["fills_better"] = better;
    if (performance > kPerformanceBound || better > kBetterBound)
        state.SkipWithError("the level blends more screens than a phone's GPU is given");
}
// The busiest levels: the most objects (19), the most scenery layers and ghosts (24, 30).
BENCHMARK(BM_LevelOverdraw)
    ->Arg(19)
    ->Arg(24)
    ->Arg(30)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
}  // namespace

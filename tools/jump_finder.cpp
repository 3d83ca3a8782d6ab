// Finds jump timings that carry the ball through a level, for writing replays by hand faster.
//   jump_finder LEVEL [START.txt] [--frames N] [--coins C]
// Plays the level headless from a fresh store (with C coins) with the presses found so far;
// where the ball dies and stays dead, falls off or stalls, it tries a single jump or a double
// jump a little before, keeps the try that gets furthest, and goes on. Prints the presses as a
// replay script. The start script's presses are kept as they are, so a script that pays to
// continue after a death can be completed too. Greedy: it can fail where a jump must come much
// earlier than the trouble; a start script helps there.

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "app/GameSetup.h"
#include "app/InputScript.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "level_run/PlayerDeath.h"

namespace {
struct Outcome {
    bool complete = false;
    long failFrame = 0;  // where it died, fell or stalled; the end when complete
    float ballX = 0;
};

constexpr long kStallFrames = 60;       // a ball that gains less than
constexpr float kStallDistance = 0.3f;  // this in that many frames has stalled
constexpr long kDeadFrames = 30;        // dead this long with no continue: the try failed

struct Setup {
    std::filesystem::path content;
    int level = 1;
    long maxFrames = 3600;
    float coins = 0;
    std::multimap<long, std::string> fixed;  // the start script's presses
};

Outcome Play(const Setup& setup, const std::set<long>& presses) {
    Outcome out;
    auto store = std::make_unique<KeyValueStore>();
    store->SetFloat("Coins", setup.coins);
    auto engine = CreateGame(setup.content, std::move(store));
    int level = setup.level;
    if (!engine->LoadSceneNow(level)) std::exit(1);
    Scene* scene = engine->ActiveScene();
    const std::uint64_t loads = engine->SceneLoads();
    auto deaths = scene->ComponentsOf<PlayerDeath>();
    if (deaths.empty()) {
        std::fprintf(stderr, "jump_finder: level %d has no death handler\n", level);
        std::exit(1);
    }
    PlayerDeath& death = *deaths.front();
    float xBefore = -1e9f;
    long deadFor = 0;
    for (long frame = 0; frame < setup.maxFrames; ++frame) {
        auto [from, to] = setup.fixed.equal_range(frame);
        for (auto it = from; it != to; ++it) engine->QueuePressByName(it->second);
        if (presses.count(frame)) engine->QueuePressByName("Jump");
        engine->RunFrame(1.0 / 60.0);
        out.failFrame = frame;
        if (engine->SceneLoads() != loads) return out;  // fell off: the level reloaded
        deadFor = death.Dead ? deadFor + 1 : 0;
        if (deadFor > kDeadFrames) {
            out.failFrame = frame - kDeadFrames;
            return out;
        }
        if (death.Dead) continue;
        out.ballX = death.Ball->Position().x;
        if (death.LevelComplete) {
            out.complete = true;
            return out;
        }
        if (frame % kStallFrames == 0) {
            if (out.ballX - xBefore < kStallDistance) return out;
            xBefore = out.ballX;
        }
    }
    return out;
}

bool Better(const Outcome& a, const Outcome& b) {
    if (a.complete != b.complete) return a.complete;
    return a.ballX > b.ballX + 0.01f;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: jump_finder LEVEL [START.txt] [--frames N] [--coins C]\n");
        return 2;
    }
    Setup setup;
    setup.level = std::atoi(argv[1]);
    std::set<long> presses;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--frames" && i + 1 < argc) {
            setup.maxFrames = std::atol(argv[++i]);
            continue;
        }
        if (a == "--coins" && i + 1 < argc) {
            setup.coins = static_cast<float>(std::atof(argv[++i]));
            continue;
        }
        std::string error;
        auto script = InputScript::Read(a, error);
        if (!script) {
            std::fprintf(stderr, "jump_finder: %s\n", error.c_str());
            return 2;
        }
        for (long f = 0; f <= script->LastFrame(); ++f)
            for (const std::string& name : script->PressesAt(f)) {
                if (name == "Jump")
                    presses.insert(f);
                else
                    setup.fixed.emplace(f, name);
            }
    }
    setup.content = FindContentRoot(std::nullopt, argv[0]);
    Outcome best = Play(setup, presses);
    while (!best.complete) {
        std::fprintf(stderr, "stuck at frame %ld, x %.2f; trying jumps before it\n", best.failFrame,
                     best.ballX);
        std::set<long> bestPresses;
        Outcome bestTry = best;
        for (long t = std::max(0L, best.failFrame - 80); t < best.failFrame; t += 2)
            for (long gap : {0L, 6L, 10L, 14L, 18L, 24L}) {
                std::set<long> tryPresses = presses;
                tryPresses.insert(t);
                if (gap) tryPresses.insert(t + gap);
                Outcome o = Play(setup, tryPresses);
                if (Better(o, bestTry)) {
                    bestTry = o;
                    bestPresses = tryPresses;
                }
            }
        if (bestPresses.empty()) {
            std::fprintf(stderr, "jump_finder: no jump gets past x %.2f\n", best.ballX);
            break;
        }
        presses = bestPresses;
        best = bestTry;
    }
    std::multimap<long, std::string> all = setup.fixed;
    for (long f : presses) all.emplace(f, "Jump");
    std::printf("# level %d\n", setup.level);
    for (auto& [f, name] : all) std::printf("%ld press %s\n", f, name.c_str());
    return best.complete ? 0 : 1;
}

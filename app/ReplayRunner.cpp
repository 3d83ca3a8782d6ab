#include "app/ReplayRunner.h"

#include <cstdio>
#include <regex>

#include "common/FloatText.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "level_run/BallCollidesWithCoin.h"
#include "level_run/PlayerDeath.h"

int StarsFor(float tally, float total) {
    float h = total * 0.65f;
    if (tally <= h) return 1;
    if (tally < total) return 2;
    return 3;
}

ReplayResult PlayReplay(Engine& engine, const InputScript& script, int level, long maxFrames) {
    ReplayResult r;
    r.level = level;
    if (!engine.LoadSceneNow(level)) return r;
    Scene* scene = engine.ActiveScene();
    const std::uint64_t loads = engine.SceneLoads();
    auto deaths = scene->ComponentsOf<PlayerDeath>();
    auto wallets = scene->ComponentsOf<BallCollidesWithCoin>();
    if (deaths.empty() || wallets.empty()) {
        engine.ReportError("level " + std::to_string(level) +
                           " has no ball wallet or death handler");
        return r;
    }
    PlayerDeath& death = *deaths.front();
    BallCollidesWithCoin& wallet = *wallets.front();
    r.total = wallet.TotalCoins;
    constexpr long kStallFrames = 120;
    float farthest = -1e9f;
    long farthestAt = 0;
    for (long frame = 0; frame < maxFrames; ++frame) {
        for (const std::string& name : script.PressesAt(frame)) engine.QueuePressByName(name);
        engine.RunFrame(1.0 / 60.0);
        engine.PlayedSounds().clear();
        r.frames = frame + 1;
        if (engine.SceneLoads() != loads) {  // fell off: the level reloaded
            r.fell = true;
            break;
        }
        r.tally = wallet.CoinsCollected;
        if (death.Ball) r.ballX = death.Ball->Position().x;
        if (death.LevelComplete) {
            r.complete = true;
            break;
        }
        if (death.Dead) {
            r.died = true;
            break;
        }
        if (r.ballX > farthest + 0.2f) {
            farthest = r.ballX;
            farthestAt = frame;
        } else if (frame - farthestAt > kStallFrames) {
            r.stalled = true;
            break;
        }
    }
    r.troubleFrame = r.stalled ? farthestAt : r.frames;
    r.stars = r.complete ? StarsFor(r.tally, r.total) : 0;
    return r;
}

std::string DescribeReplay(const ReplayResult& r) {
    std::string s = "level " + std::to_string(r.level) + ": ";
    if (r.complete) {
        s += "complete, stars " + std::to_string(r.stars);
    } else {
        s += "not complete (";
        s += r.died ? "died" : r.fell ? "fell off" : r.stalled ? "stuck" : "out of frames";
        s += " at x " + FloatText(r.ballX) + ")";
    }
    s += ", tally " + FloatText(r.tally) + " of " + FloatText(r.total) + ", frames " +
         std::to_string(r.frames);
    return s;
}

std::optional<int> ReplayLevel(const std::filesystem::path& file, const InputScript& script) {
    if (script.Level()) return script.Level();
    std::smatch m;
    std::string name = file.filename().string();
    static const std::regex pattern(R"(level0*([0-9]+)\.txt)");
    if (std::regex_match(name, m, pattern)) return std::stoi(m[1].str());
    return std::nullopt;
}

/*
 * Runs the engine frame by frame and sums up how the ball fares. Attach picks the death handler,
 * coin wallet and camera out of the active scene and keeps pointers to them; each Step runs one
 * frame, reads them again and decides whether the run is over. Finish then adds the stars and the
 * trouble frame. Attach must succeed before the first Step, and the engine must outlive the watch.
 */
#include "app/LevelWatch.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "level_run/BallCollidesWithCoin.h"
#include "level_run/BallMovement.h"
#include "level_run/PlayerDeath.h"

bool LevelWatch::Attach(Engine& engine, int level, std::string& error) {
    engine_ = &engine;
    result_ = {};
    result_.level = level;
    over_ = false;
    Scene* scene = engine.ActiveScene();
    auto deaths = scene ? scene->ComponentsOf<PlayerDeath>() : std::vector<PlayerDeath*>{};
    auto wallets =
        scene ? scene->ComponentsOf<BallCollidesWithCoin>() : std::vector<BallCollidesWithCoin*>{};
    if (deaths.empty() || wallets.empty()) {
        error = "level " + std::to_string(level) + " has no ball wallet or death handler";
        return false;
    }
    death_ = deaths.front();
    wallet_ = wallets.front();
    auto cameras = scene->ComponentsOf<Camera>();
    viewCamera_ = cameras.empty() ? nullptr : cameras.front();
    // Step compares the engine's load count with this one to notice that the level was replaced.
    loads_ = engine.SceneLoads();
    result_.total = wallet_->TotalCoins;
    if (death_->Ball) {
        Vec3 p = death_->Ball->Position();
        ball_ = {p.x, p.y};
    }
    return true;
}

bool LevelWatch::Step() {
    // Once the run is over, further calls leave the engine and the result alone.
    if (over_) return false;
    engine_->RunFrame(1.0 / 60.0);
    engine_->PlayedSounds().clear();
    const long frame = result_.frames++;
    // This must come before the reads below: death_, wallet_ and viewCamera_ were taken from the
    // scene that has just been replaced. The tally and position of the frame before are kept.
    if (engine_->SceneLoads() != loads_) {  // fell off: the level reloaded
        result_.fell = true;
        over_ = true;
        return false;
    }
    result_.tally = wallet_->CoinsCollected;
    if (death_->Ball) {
        Vec3 p = death_->Ball->Position();
        ball_ = {p.x, p.y};
        result_.ballX = p.x;
        const BallMovement* movement = death_->Ball->Get<BallMovement>();
        jumps_ = movement ? static_cast<int>(movement->JumpCount) : 0;
    }
    if (viewCamera_) {
        Vec3 c = viewCamera_->Object().Position();
        camera_ = {c.x, c.y};
        halfHeight_ = viewCamera_->ViewHalfHeight();
    }
    // The order settles ties: the flag beats a death in the same frame, and both beat a stall.
    if (death_->LevelComplete) {
        result_.complete = true;
    } else if (death_->Dead) {
        result_.died = true;
    } else if (result_.ballX > farthest_ + 0.2f) {
        farthest_ = result_.ballX;
        farthestAt_ = frame;
    } else if (stallFrames_ > 0 && frame - farthestAt_ > stallFrames_) {
        result_.stalled = true;
    }
    over_ = result_.complete || result_.died || result_.stalled;
    return !over_;
}

ReplayResult LevelWatch::Finish() {
    ReplayResult r = result_;
    // A stuck ball is traced back to the frame of its last progress, as the frames after it were
    // only waiting. Otherwise it is the number of frames played.
    r.troubleFrame = r.stalled ? farthestAt_ : r.frames;
    r.stars = r.complete ? StarsFor(r.tally, r.total) : 0;
    return r;
}

std::vector<float> LevelWatch::CoinsLeft() const {
    std::vector<float> xs;
    if (!engine_ || !engine_->ActiveScene()) return xs;
    // Culling hides far coins, so every live object counts, shown or not; a taken coin is gone.
    for (const auto* object : engine_->ActiveScene()->Objects())
        if (!object->Destroyed() && (object->Tag() == "Coin" || object->Tag() == "PiggyCoin"))
            xs.push_back(object->Position().x);
    return xs;
}

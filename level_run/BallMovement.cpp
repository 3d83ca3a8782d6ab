/*
 * Steers the ball through a level and turns what it touches into game state. The physics step
 * pushes the ball, while the frame hook restores normal speed and jump, stores progress and looks
 * for a ball that is stuck. Deaths and completion are only marked here, as Dead and LevelComplete
 * on the PlayerDeath component, whose own frame hook shows the result. The power-up routines share
 * IsPowerUpStarted with OnFrame, and PlayerDeath clears that flag while the ball is dead.
 */
#include "level_run/BallMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/store/KeyValueStore.h"
#include "level_run/PlayerDeath.h"
#include "level_run/SaveKeys.h"
#include "level_run/Sfx.h"

void BallMovement::Describe(FieldTable<BallMovement>& t) {
    t.Field("speed", &BallMovement::speed);
    t.Field("PowerSpeed", &BallMovement::PowerSpeed);
    t.Field("jump", &BallMovement::jump);
    t.Field("PowerJump", &BallMovement::PowerJump);
    t.Field("WaitTime", &BallMovement::WaitTime, Range::AtLeast(0));
    t.Field("JumpCount", &BallMovement::JumpCount);
    t.Field("rb", &BallMovement::rb);
    t.Field("LevelCompleteAudio", &BallMovement::LevelCompleteAudio);
    t.Field("JumpAudio", &BallMovement::JumpAudio);
    t.Field("BallExplosionAudio", &BallMovement::BallExplosionAudio);
    t.Field("PowerUpAudio", &BallMovement::PowerUpAudio);
    t.Field("TheCanvas", &BallMovement::TheCanvas);
    t.Field("FinishFlagCoins", &BallMovement::FinishFlagCoins);
    t.Field("CurrentLevel", &BallMovement::CurrentLevel);
    t.Field("PlayerDeath", &BallMovement::PlayerDeath);
    t.Field("IsPowerUpStarted", &BallMovement::IsPowerUpStarted);
    t.Handler("Jump", &BallMovement::Jump);
}

void BallMovement::OnStart() {
    int sfx = Store().GetInt(SaveKeys::kSfx);
    for (AudioSource* s : {&*LevelCompleteAudio, &*JumpAudio, &*BallExplosionAudio, &*PowerUpAudio})
        ApplySfxSetting(sfx, *s);
    JumpCount = 0;
    TheCanvas->Show(true);
    FinishFlagCoins->Show(false);
    IsPowerUpStarted = false;
}

void BallMovement::OnPhysicsStep() {
    // Pushed for the ball's whole life, also against the flag once the level is done.
    rb->AddForce({speed, 0});
    // A fall reloads the scene directly and bypasses Kill, so it adds no death and brings up no
    // restart screen.
    if (Object().Position().y <= kFallLimit) GetEngine().LoadScene(GetScene().Index());
}

void BallMovement::Jump() {
    // Counted before the test: presses 1 and 2 give an impulse, press 3 makes the count 3 and does
    // nothing. Ground contact or a paid continue sets it back to 0.
    JumpCount += 1;
    if (JumpCount > kJumpsBetweenLandings) return;
    rb->AddImpulse({0, jump});
    JumpAudio->Play();
}

void BallMovement::OnFrame() {
    // Runs in every frame without a power-up, so values set elsewhere for speed and jump last only
    // while the flag is set.
    if (!IsPowerUpStarted) {
        speed = kNormalSpeed;
        jump = kNormalJump;
    }
    WatchForHold();
    // With scene index 4, the store holds 4 during the run and 5 once the flag is touched.
    // LevelsUnlocked is only raised, so replaying an early level locks nothing.
    CurrentLevel = GetScene().Index() + (PlayerDeath->LevelComplete ? 1 : 0);
    Store().SetInt(SaveKeys::kLevel, CurrentLevel);
    if (Store().GetInt(SaveKeys::kLevelsUnlocked) < CurrentLevel)
        Store().SetInt(SaveKeys::kLevelsUnlocked, CurrentLevel);
}

void BallMovement::WatchForHold() {
    const ::PlayerDeath& death = *PlayerDeath;
    if (death.Dead || death.LevelComplete || death.Immunity) {
        // Starting over here gives the ball a full kHeldSeconds after a death or immunity before
        // it can count as held.
        recentX_.clear();
        lows_.clear();
        highs_.clear();
        return;
    }
    const double now = Time().GameTime();
    if (!recentX_.empty() && recentX_.back().at >= now) return;  // paused: no game time passed
    while (recentX_.size() > 1 && recentX_[1].at <= now - kHeldSeconds) DropOldest();
    TakeSample({now, Object().Position().x});
    // The loop above keeps one sample at or before the window's start. At time 10 with samples at
    // 6.9, 6.98 and 7.01, it drops 6.9 and keeps 6.98, so the full 3 seconds are covered. A
    // younger front means too little history to judge.
    if (recentX_.front().at > now - kHeldSeconds) return;
    if (highs_.front().x - lows_.front().x <= kHeldDistance) Kill();
}

void BallMovement::TakeSample(Sample s) {
    // An older sample that is no lower than the new one can't be the minimum again, as it leaves
    // the window first; the same holds in reverse for highs_. For x = 5, 7, 6, lows_ ends as 5, 6
    // and highs_ as 7, 6, with the extreme in front.
    recentX_.push_back(s);
    while (!lows_.empty() && lows_.back().x >= s.x) lows_.pop_back();
    lows_.push_back(s);
    while (!highs_.empty() && highs_.back().x <= s.x) highs_.pop_back();
    highs_.push_back(s);
}

// Samples are taken at rising game times, so a time names one sample.
void BallMovement::DropOldest() {
    const double at = recentX_.front().at;
    recentX_.pop_front();
    // The oldest sample may already have been pushed out by a later one; if it is still queued, it
    // is at the front.
    if (lows_.front().at == at) lows_.pop_front();
    if (highs_.front().at == at) highs_.pop_front();
}

void BallMovement::OnContact(SceneObject& other) {
    if (other.Tag() == "Ground") JumpCount = 0;
    if (other.Tag() == "Flag") {
        rb->SetVelocity({0, 0});
        rb->SetAngularVelocity(0);
        PlayerDeath->LevelComplete = true;
        FinishFlagCoins->Show(true);
        // The flag can be touched more than once, but the jingle plays for the first touch only.
        if (!audioPlayed) {
            LevelCompleteAudio->Play();
            audioPlayed = true;
        }
    }
}

void BallMovement::OnSensorEnter(SceneObject& other) {
    // Immunity is read again for each hazard: a kill check never trusts an earlier read.
    if (!PlayerDeath->Immunity && other.Tag() == "Danger") Kill();
    if (!PlayerDeath->Immunity && other.Tag() == "Lava") Kill();
    if (other.Tag() == "PowerUp(Speed)") TakePowerUp(other, SpeedPowerUp());
    if (other.Tag() == "PowerUp(Jump)") TakePowerUp(other, JumpPowerUp());
    if (other.Tag() == "PowerUp(Shield)") {
        // Only shield handles are kept, because PlayerDeath asks ShieldRunning when a paid
        // continue runs out. Finished ones are dropped here so the list doesn't grow with every
        // pickup.
        std::erase_if(shields_, [](const RoutineHandle& h) { return h.Done(); });
        shields_.push_back(TakePowerUp(other, ShieldPowerUp()));
    }
}

RoutineHandle BallMovement::TakePowerUp(SceneObject& pickup, Routine routine) {
    RoutineHandle handle = StartRoutine(std::move(routine));
    PowerUpAudio->Play();
    pickup.Show(false);
    return handle;
}

void BallMovement::Kill() {
    ::PlayerDeath& death = *PlayerDeath;
    // Immunity is not tested here; callers must do so first.
    if (death.Dead) return;  // a dead ball dies once, however many hazards it touched
    death.Particles->Show(true);
    death.Deaths += 1;
    GetScene().Spawn(*death.Particles, death.Ball->Position(), {0, 0, 0});
    // A death sounds the completion jingle too, then the burst.
    LevelCompleteAudio->Play();
    BallExplosionAudio->Play();
    GetEngine().Vibrate({0.8f, 0.25f});
    GetEngine().SaveSoon();  // the run's coins and the death count, should the app die next
    death.Dead = true;
}

Routine BallMovement::SpeedPowerUp() {
    // Without the flag, the next OnFrame would put kNormalSpeed back.
    IsPowerUpStarted = true;
    speed = PowerSpeed;
    co_await Seconds{WaitTime};
    IsPowerUpStarted = false;
    speed = kNormalSpeed;
}

Routine BallMovement::JumpPowerUp() {
    IsPowerUpStarted = true;
    jump = PowerJump;
    co_await Seconds{WaitTime};
    IsPowerUpStarted = false;
    jump = kNormalJump;
}

Routine BallMovement::ShieldPowerUp() {
    // PlayerDeath reads this in its frame hook and makes the lava solid for as long as it holds.
    PlayerDeath->Immunity = true;
    IsPowerUpStarted = true;
    co_await Seconds{WaitTime};
    IsPowerUpStarted = false;
    // A paid continue keeps its own immunity; the shield's end must not cut it short.
    if (!PlayerDeath->ContinueRunning()) PlayerDeath->Immunity = false;
}

bool BallMovement::ShieldRunning() const {
    // Finished handles stay listed until the next shield pickup, so a non-empty list alone proves
    // nothing.
    return std::any_of(shields_.begin(), shields_.end(),
                       [](const RoutineHandle& h) { return !h.Done(); });
}

#include "level_run/PlayerDeath.h"

#include <cstdio>
#include <cstdlib>

#include "common/FloatText.h"
#include "common/MathUtil.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/store/KeyValueStore.h"
#include "level_run/BallCollidesWithCoin.h"
#include "level_run/BallMovement.h"
#include "level_run/SaveKeys.h"

void PlayerDeath::Describe(FieldTable<PlayerDeath>& t) {
    t.Field("Immunity", &PlayerDeath::Immunity);
    t.Field("LevelComplete", &PlayerDeath::LevelComplete);
    t.Field("BallMovement", &PlayerDeath::BallMovement);
    // Levels without lava have nothing to turn solid.
    t.Field("lavaCollider", &PlayerDeath::lavaCollider).Optional();
    t.Field("ClickAudio", &PlayerDeath::ClickAudio);
    t.Field("Ball", &PlayerDeath::Ball);
    t.Field("Particles", &PlayerDeath::Particles);
    t.Field("Dead", &PlayerDeath::Dead);
    t.Field("RestartCanvas", &PlayerDeath::RestartCanvas);
    t.Field("TheCanvas", &PlayerDeath::TheCanvas);
    t.Field("Deaths", &PlayerDeath::Deaths, Range::AtLeast(0));
    t.Field("StartColour", &PlayerDeath::StartColour);
    t.Field("CoinCountForRestartCanvas", &PlayerDeath::CoinCountForRestartCanvas);
    t.Field("ContinueButton", &PlayerDeath::ContinueButton);
    t.Handler("RestartGame", &PlayerDeath::RestartGame);
    t.Handler("MakePaymentToContinue", &PlayerDeath::MakePaymentToContinue);
}

// The death handler tints and hides the ball by its sprite, from its first frame on.
std::string PlayerDeath::LoadProblem() const {
    if (Ball && !Ball->Get<SpriteRenderer>())
        return "Ball: the ball '" + Ball->Name() + "' has no SpriteRenderer to tint and hide";
    return {};
}

SpriteRenderer& PlayerDeath::BallSprite() const {
    SpriteRenderer* sprite = Ball->Get<SpriteRenderer>();
    if (!sprite) {
        std::fprintf(stderr, "ballgame: PlayerDeath: the ball '%s' has no SpriteRenderer\n",
                     Ball->Name().c_str());
        std::abort();
    }
    return *sprite;
}

// A level without lava has no collider to switch; every other reference must be set.
void PlayerDeath::SetLavaSolid(bool solid) {
    if (lavaCollider) lavaCollider->SetSensor(!solid);
}

void PlayerDeath::OnStart() {
    Immunity = false;
    PaymentMade = false;
    Ball->Show(true);
    Particles->Show(false);
    TheCanvas->Show(true);
    RestartCanvas->Show(false);
    SetLavaSolid(false);
    Dead = false;
    LevelComplete = false;
    NewDistance = false;
    Deaths = Store().GetFloat(SaveKeys::kDeaths);
    // The level tint has painted the ball in its load hook, so this is the player's colour.
    StartColour = Rgba32::FromColor(BallSprite().color);
    BallCollidesWithCoin = Ball->Get<::BallCollidesWithCoin>();
}

void PlayerDeath::RestartGame() {
    GetEngine().LoadScene(GetScene().Index());
    ClickAudio->Play();
}

void PlayerDeath::MakePaymentToContinue() {
    ClickAudio->Play();
    BallCollidesWithCoin->CoinScore -= kContinuePrice;
    Store().SetFloat(SaveKeys::kCoins, BallCollidesWithCoin->CoinScore);
    Store().Save();  // a payment is saved at once, like a purchase
    PaymentMade = true;
    CurrentTime = kImmunitySeconds;
    Dead = false;
    NewDistance = true;
    Immunity = true;
    BallMovement->JumpCount = 0;
}

void PlayerDeath::OnFrame() {
    Store().SetFloat(SaveKeys::kDeaths, Deaths);
    ShowDeathOrPlay();
    if (LevelComplete) {
        TheCanvas->Show(false);
        RestartCanvas->Show(false);
    }
    RunContinueBlink();
    SwitchLava();
    if (NewDistance) {
        Vec3 p = Ball->Position();
        Ball->SetPosition({p.x - kMoveBack, p.y + kMoveUp, p.z});
        NewDistance = false;
    }
    if (BallMovement->IsPowerUpStarted) PaintPowerUpPulse();
}

void PlayerDeath::ShowDeathOrPlay() {
    if (!Dead) {
        Ball->Show(true);
        TheCanvas->Show(true);
        Particles->Show(false);
        RestartCanvas->Show(false);
        return;
    }
    CoinCountForRestartCanvas->text = FloatText(BallCollidesWithCoin->CoinScore);
    Ball->Show(false);
    TheCanvas->Show(false);
    RestartCanvas->Show(true);
    BallMovement->IsPowerUpStarted = false;
    // Disabled in the same frame that shows the screen, so no frame offers an unpaid continue.
    if (BallCollidesWithCoin->CoinScore < kContinuePrice) ContinueButton->interactable = false;
}

void PlayerDeath::RunContinueBlink() {
    SpriteRenderer& sprite = BallSprite();
    if (!PaymentMade) {
        sprite.color = StartColour.ToColor();
        return;
    }
    CurrentTime -= Time().FrameSeconds();
    Immunity = true;
    DeathColour = Rgba32::FromColor(sprite.color);
    DeathColour.a = kBlinkAlpha;
    float t = PingPong(Time().Time() * BallMovement->speed * kBlinkRate, 1);
    sprite.color = Lerp(StartColour.ToColor(), DeathColour.ToColor(), t);
}

void PlayerDeath::SwitchLava() {
    if (CurrentTime <= 0) {
        // The continue is over. Its immunity ends here, once: a shield still running keeps
        // its own, and a later shield protects as it should.
        Immunity = BallMovement->ShieldRunning();
        PaymentMade = false;
        CurrentTime = kImmunitySeconds;
    }
    SetLavaSolid(Immunity);
}

void PlayerDeath::PaintPowerUpPulse() {
    float t = PingPong(Time().Time() * BallMovement->speed / kPowerUpTintDivisor, 1);
    BallSprite().color = Lerp(StartColour.ToColor(), kPowerUpTint.ToColor(), t);
}

#pragma once
// The death handler. It lives on an object of its own because it hides the ball and must keep
// running while the ball is gone. The ball controller only marks a death; from its next frame
// hook on this shows the restart screen, and it runs the paid continue: the ball goes back a bit
// and up, and is immune for a while, blinking. It also keeps the death count in the store, makes
// the level's lava solid while the ball is immune, and paints the power-up pulse.

#include "common/Color.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiElements.h"

class BallMovement;
class BallCollidesWithCoin;

class PlayerDeath : public Component {
  public:
    static constexpr float kContinuePrice = 25.0f;
    static constexpr float kImmunitySeconds = 2.75f;
    static constexpr float kMoveBack = 7.2f;
    static constexpr float kMoveUp = 4.0f;
    static constexpr std::uint8_t kBlinkAlpha = 50;
    static constexpr float kBlinkRate = 0.5f;
    static constexpr Rgba32 kPowerUpTint{255, 250, 0, 255};
    static constexpr float kPowerUpTintDivisor = 3.5f;

  private:
    bool NewDistance = false;

  public:
    bool Immunity = false;

  private:
    float CurrentTime = kImmunitySeconds;
    bool PaymentMade = false;

  public:
    bool LevelComplete = false;
    Ref<::BallMovement> BallMovement;
    Ref<Collider> lavaCollider;  // unset in a level without lava
    Ref<AudioSource> ClickAudio;

  private:
    Rgba32 DeathColour{0, 0, 0, 0};

  public:
    Ref<SceneObject> Ball;
    Ref<SceneObject> Particles;
    bool Dead = false;
    Ref<SceneObject> RestartCanvas;
    Ref<SceneObject> TheCanvas;
    float Deaths = 0;
    Rgba32 StartColour;

  private:
    Ref<::BallCollidesWithCoin> BallCollidesWithCoin;

  public:
    Ref<TextLabel> CoinCountForRestartCanvas;
    Ref<Button> ContinueButton;

    static void Describe(FieldTable<PlayerDeath>& t);

    void RestartGame();
    void MakePaymentToContinue();

    void OnStart() override;
    void OnFrame() override;
    std::string LoadProblem() const override;

    // A paid continue's immunity is running.
    bool ContinueRunning() const { return PaymentMade; }
    float ContinueSecondsLeft() const { return CurrentTime; }

  private:
    void ShowDeathOrPlay();
    void RunContinueBlink();
    void SwitchLava();
    void PaintPowerUpPulse();
    SpriteRenderer& BallSprite() const;
    void SetLavaSolid(bool solid);
};

#pragma once
// The ball controller: pushes the ball to the right in every physics step, answers the jump
// button (one jump from the ground, one more in the air), keeps the level progress in the store,
// and reacts to what the ball touches: ground resets the jumps, the flag ends the level, hazards
// kill through the death handler, pickups start the timed power-ups.

#include <deque>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Ref.h"
#include "engine/physics/RigidBody.h"

class PlayerDeath;

class BallMovement : public Component {
  public:
    // What the frame hook restores whenever no power-up runs.
    static constexpr float kNormalSpeed = 11.4f;
    static constexpr float kNormalJump = 9.0f;
    static constexpr int kJumpsBetweenLandings = 2;
    // At or below this height the ball has fallen off the level.
    static constexpr float kFallLimit = -7.0f;
    // A ball that makes less headway than this in x for this many seconds of game time is held
    // (against a wall it cannot climb, on a ledge it cannot leave) and bursts as at a hazard, so
    // that the restart screen offers a way on instead of a ball rolling in place for good.
    static constexpr float kHeldDistance = 1.0f;
    static constexpr float kHeldSeconds = 3.0f;

    float speed = 10;
    float PowerSpeed = 0;
    float jump = 10;
    float PowerJump = 0;
    float WaitTime = 0;
    float JumpCount = 0;
    Ref<RigidBody> rb;
    Ref<AudioSource> LevelCompleteAudio;
    Ref<AudioSource> JumpAudio;
    Ref<AudioSource> BallExplosionAudio;
    Ref<AudioSource> PowerUpAudio;

  private:
    bool audioPlayed = false;

  public:
    Ref<SceneObject> TheCanvas;
    Ref<SceneObject> FinishFlagCoins;
    int CurrentLevel = 0;
    Ref<::PlayerDeath> PlayerDeath;
    bool IsPowerUpStarted = false;

    static void Describe(FieldTable<BallMovement>& t);

    void Jump();

    void OnStart() override;
    void OnPhysicsStep() override;
    void OnFrame() override;
    void OnContact(SceneObject& other) override;
    void OnSensorEnter(SceneObject& other) override;

    // The power-ups, each started once per pickup by the trigger hook.
    Routine SpeedPowerUp();
    Routine JumpPowerUp();
    Routine ShieldPowerUp();

    // Whether a shield routine is still waiting for its end (a hidden ball ends them all).
    bool ShieldRunning() const;

  private:
    void Kill();
    void WatchForHold();
    RoutineHandle TakePowerUp(SceneObject& pickup, Routine routine);

    std::vector<RoutineHandle> shields_;
    struct Sample {
        double at;  // the game clock when it was taken
        float x;
    };
    std::deque<Sample> recentX_;  // the last kHeldSeconds of the ball's x
    // The samples that can still be the window's lowest or highest x, oldest first: the spread
    // is read in every frame without walking the window.
    std::deque<Sample> lows_, highs_;
    void TakeSample(Sample s);
    void DropOldest();
};

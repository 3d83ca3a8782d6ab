#pragma once
// The clock: one global clock speed that outlives scene loads, the scaled frame delta, the fixed
// physics step, and the game clock (scaled seconds since the app started).

#include <cstdint>

class Clock {
  public:
    static constexpr float kFixedStep = 1.0f / 60.0f;
    static constexpr int kMaxStepsPerFrame = 5;

    float Speed() const { return speed_; }
    void SetSpeed(float s) { speed_ = s < 0 ? 0 : s; }

    float FrameSeconds() const { return deltaTime_; }  // scaled
    float RealFrameSeconds() const { return realDelta_; }
    float FixedStep() const { return kFixedStep; }
    double GameTime() const { return gameTime_; }  // scaled, since the app started
    // The game clock at the physics step being run (the frame's clock outside the steps): a
    // frame that runs two steps moves a patrol twice, not to one spot twice.
    double StepTime() const { return stepTime_; }
    float Time() const { return static_cast<float>(gameTime_); }
    double RealTime() const { return realTime_; }
    std::uint64_t FrameCount() const { return frame_; }
    // Share of a physics step that has passed since the last one: drawing interpolates by it.
    float InterpolationAlpha() const { return static_cast<float>(accumulator_ / kFixedStep); }

    // Starts a frame of the given real length; returns how many physics steps are due.
    int BeginFrame(double realDelta);
    // A new scene starts between frames: routines started by its hooks see no frame time yet, and
    // no leftover physics time of the old scene carries into it, so a scene plays the same
    // whatever ran before it (only the game clock's value differs).
    void BeginScene();
    // The frame's physics steps, in order: StepTime is the clock at the end of each.
    void EnterStep(int stepsAfterThis) {
        stepTime_ = gameTime_ - stepsAfterThis * double(kFixedStep);
    }
    void LeaveSteps() { stepTime_ = gameTime_; }

  private:
    float speed_ = 1.0f;
    float deltaTime_ = 0;
    float realDelta_ = 0;
    double gameTime_ = 0;
    double stepTime_ = 0;
    double realTime_ = 0;
    double accumulator_ = 0;
    std::uint64_t frame_ = 0;
};

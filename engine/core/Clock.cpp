#include "engine/core/Clock.h"

#include <cmath>

int Clock::BeginFrame(double realDelta) {
    if (realDelta < 0) realDelta = 0;
    // A long stall (a debugger, the app in the background) must not fast-forward the game.
    if (realDelta > 0.25) realDelta = 0.25;
    ++frame_;
    realDelta_ = static_cast<float>(realDelta);
    realTime_ += realDelta;
    double scaled = realDelta * speed_;
    accumulator_ += scaled;
    // A small tolerance so that 60 frames of 1/60 s give exactly 60 steps despite rounding.
    int steps = static_cast<int>(std::floor(accumulator_ / kFixedStep + 1e-6));
    accumulator_ -= steps * static_cast<double>(kFixedStep);
    if (accumulator_ < 0) accumulator_ = 0;
    if (steps > kMaxStepsPerFrame) {
        // A slow device drops the steps it cannot run; the clock drops them too, so timers and
        // patrols stay in step with the ball instead of running ahead of it.
        scaled -= (steps - kMaxStepsPerFrame) * static_cast<double>(kFixedStep);
        steps = kMaxStepsPerFrame;
    }
    deltaTime_ = static_cast<float>(scaled);
    gameTime_ += scaled;
    stepTime_ = gameTime_;
    return steps;
}

void Clock::BeginScene() {
    deltaTime_ = 0;
    realDelta_ = 0;
    accumulator_ = 0;
}

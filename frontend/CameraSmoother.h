#pragma once
// Where to draw the camera between physics steps. Bodies are drawn part of the way from their
// previous physics state to the current one, but the camera is moved by frame hooks that read
// the current state; drawn where it stands, a camera that follows the ball would make the ball
// shake by up to a step whenever the display runs faster than the physics. So the camera is
// drawn the same part of the way between where it stood after the last two physics steps.
// Movement that frame hooks make between steps is kept as it is.

#include "common/Vec.h"

class Scene;

class CameraSmoother {
  public:
    // The physics steps a frame ran, from the interpolation share before and after it and the
    // frame's scaled delta (the engine does not report the count itself).
    static int StepsRun(float alphaBefore, float alphaAfter, float scaledDelta, float step);

    // Called once after every engine frame with the camera's position, the steps that frame ran
    // and the interpolation share; returns where to draw the camera.
    Vec2 Update(const Scene* scene, Vec2 camera, int steps, float alpha);

  private:
    const Scene* scene_ = nullptr;
    Vec2 previous_, current_;  // the camera after the last-but-one and the last step
    Vec2 last_;                // where it stood last frame
};

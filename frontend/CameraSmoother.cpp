#include "frontend/CameraSmoother.h"

#include <algorithm>
#include <cmath>

#include "common/MathUtil.h"

namespace {
// A camera further than this from last frame was put there (a new scene, a respawn): no slide.
constexpr float kJump = 4.0f;
constexpr int kMaxSteps = 5;
}  // namespace

int CameraSmoother::StepsRun(float alphaBefore, float alphaAfter, float scaledDelta, float step) {
    if (step <= 0) return 0;
    float steps = (alphaBefore * step + scaledDelta - alphaAfter * step) / step;
    return std::clamp(static_cast<int>(std::lround(steps)), 0, kMaxSteps);
}

Vec2 CameraSmoother::Update(const Scene* scene, Vec2 camera, int steps, float alpha) {
    if (scene != scene_ || (camera - last_).Length() > kJump) {
        scene_ = scene;
        previous_ = current_ = last_ = camera;
        return camera;
    }
    if (steps == 0) {
        // Moved by frame hooks alone: both states move with it.
        Vec2 moved = camera - last_;
        previous_ = previous_ + moved;
        current_ = current_ + moved;
    } else {
        // With several steps in one frame the one before the last lies in between.
        previous_ = current_ + (camera - current_) * (static_cast<float>(steps - 1) / steps);
        current_ = camera;
    }
    last_ = camera;
    return Lerp(previous_, current_, Clamp01(alpha));
}

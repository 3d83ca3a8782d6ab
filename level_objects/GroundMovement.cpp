#include "level_objects/GroundMovement.h"

#include "common/MathUtil.h"
#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"

void GroundMovement::Describe(FieldTable<GroundMovement>& t) {
    t.Field("pointB", &GroundMovement::pointB);
    // A leg of no length of time would need an infinite rate: the scene must give a duration.
    t.Field("speed", &GroundMovement::speed, Range::Positive());
}

void GroundMovement::OnStart() {
    StartRoutine(Shuttle());
}

Routine GroundMovement::Shuttle() {
    Vec3 start = Object().Position();
    const Vec2 pointA{start.x, start.y};
    for (;;) {
        // Both ends lie at depth 0, whatever depth the scene gave the object.
        // `speed` is read at each leg, so a change shows from the next leg on.
        co_await StartRoutine(MoveObject(Object(), Vec3(pointA), Vec3(pointB), speed));
        co_await StartRoutine(MoveObject(Object(), Vec3(pointB), Vec3(pointA), speed));
    }
}

Routine GroundMovement::MoveObject(SceneObject& thisTransform, Vec3 startPos, Vec3 endPos,
                                   float time) {
    // The scene loader refuses such a leg; should code set one, it jumps to its end instead of
    // dividing by zero into a NaN position.
    if (!(time > 0)) {
        thisTransform.SetPosition(endPos);
        co_await NextFrame{};
        co_return;
    }
    float i = 0;
    const float rate = 1.0f / time;
    do {
        i += Time().FrameSeconds() * rate;
        // The last step lands on the end itself, not on a rounding of it: legs must not creep.
        thisTransform.SetPosition(i >= 1 ? endPos : Lerp(startPos, endPos, i));
        co_await NextFrame{};
    } while (i < 1);
}

#include "level_objects/CameraFollowsThePlayer.h"

#include "common/MathUtil.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"

void CameraFollowsThePlayer::Describe(FieldTable<CameraFollowsThePlayer>& t) {
    t.Field("player", &CameraFollowsThePlayer::player);
    t.Field("offset", &CameraFollowsThePlayer::offset);
    t.Field("SpeedOfZoom", &CameraFollowsThePlayer::SpeedOfZoom);
}

void CameraFollowsThePlayer::OnStart() {
    camera_ = Object().Get<Camera>();
    // Following still works without a camera; only the zoom has nothing to act on.
    if (!camera_)
        GetEngine().ReportError("object '" + Object().Name() +
                                "': CameraFollowsThePlayer needs a Camera on the same object");
}

void CameraFollowsThePlayer::OnPhysicsStep() {
    Vec3 own = Object().Position();
    Vec3 ball = player->Position();
    Object().SetPosition({ball.x + offset, own.y, own.z});

    if (ball.y > kWidenAbove) UltraZoom = true;
    if (ball.y < kNarrowBelow) UltraZoom = false;

    if (!camera_) return;
    float target = UltraZoom ? kWideSize : kNormalSize;
    // Closing a fixed share of the gap each step eases in without ever overshooting.
    camera_->viewHalfHeight = Lerp(camera_->viewHalfHeight, target, SpeedOfZoom);
}

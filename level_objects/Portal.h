#pragma once
// On a portal's trigger: whatever enters under the name "Ball" sends the referenced ball to a
// fixed point. Velocity and spin are kept, so the ball leaves the far end as it came in.

#include "common/Vec.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Ref.h"

class Portal : public Component {
  public:
    static constexpr const char* kBallName = "Ball";

    Vec2 LocToTeleport;
    Ref<SceneObject> Ball;
    Ref<AudioSource> PortalAudio;

    static void Describe(FieldTable<Portal>& t);

    void OnSensorEnter(SceneObject& other) override;
};

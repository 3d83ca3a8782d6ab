#include "level_objects/Portal.h"

#include "engine/core/SceneObject.h"

void Portal::Describe(FieldTable<Portal>& t) {
    t.Field("LocToTeleport", &Portal::LocToTeleport);
    t.Field("Ball", &Portal::Ball);
    t.Field("PortalAudio", &Portal::PortalAudio);
}

void Portal::OnSensorEnter(SceneObject& other) {
    // The name decides, not the tag: coins and hazards that drift in stay where they are.
    if (other.Name() != kBallName) return;
    Ball->SetPosition(Vec3(LocToTeleport));
    PortalAudio->Play();
}

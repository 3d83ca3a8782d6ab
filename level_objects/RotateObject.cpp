#include "level_objects/RotateObject.h"

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"

void RotateObject::Describe(FieldTable<RotateObject>& t) {
    t.Field("RotationSpeed", &RotateObject::RotationSpeed);
}

void RotateObject::Spin(SceneObject& object, float degreesPerSecond, float stepSeconds) {
    object.Rotate({0, 0, degreesPerSecond * stepSeconds});
}

// Steps run at a rate that follows the clock's speed, so a step's spin of the fixed step length
// makes the rate per second of game time whatever that length is.
void RotateObject::OnPhysicsStep() {
    Spin(Object(), RotationSpeed, Time().FixedStep());
}

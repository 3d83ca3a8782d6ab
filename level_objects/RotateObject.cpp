#include "level_objects/RotateObject.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"

void RotateObject::Describe(FieldTable<RotateObject>& t) {
    t.Field("RotationSpeed", &RotateObject::RotationSpeed);
}

void RotateObject::Spin(GameObject& object, float degreesPerSecond, float stepSeconds) {
    object.Rotate({0, 0, degreesPerSecond * stepSeconds});
}

// Steps run at a rate that follows the time scale, so a step's spin of the fixed step length
// makes the rate per second of game time whatever that length is.
void RotateObject::OnPhysicsStep() {
    Spin(Object(), RotationSpeed, Time().FixedStep());
}

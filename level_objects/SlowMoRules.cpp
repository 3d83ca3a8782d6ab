/*
 * Sets the clock's speed outright by the entered object's tag, so entering the same trigger twice
 * changes nothing further.
 */
#include "level_objects/SlowMoRules.h"

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"

void SlowMoRules::OnSensorEnter(SceneObject& other) {
    if (other.Tag() == kStartTag) Time().SetSpeed(kSlowScale);
    if (other.Tag() == kEndTag) Time().SetSpeed(kFullScale);
}

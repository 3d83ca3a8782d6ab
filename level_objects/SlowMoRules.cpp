#include "level_objects/SlowMoRules.h"

#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"

void SlowMoRules::OnTriggerEnter(GameObject& other) {
    if (other.Tag() == kStartTag) Time().SetTimeScale(kSlowScale);
    if (other.Tag() == kEndTag) Time().SetTimeScale(kFullScale);
}

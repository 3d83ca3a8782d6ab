#pragma once
// On the ball: a "Slow-Mo-Start" trigger slows the whole game to three quarters, a "Slow-Mo-End"
// trigger brings it back to full speed. The state is the engine's clock speed itself; nothing here
// keeps a copy, so pause, resume and each level's start can overrule it.

#include "engine/core/Component.h"

class SlowMoRules : public Component {
  public:
    static constexpr const char* kStartTag = "Slow-Mo-Start";
    static constexpr const char* kEndTag = "Slow-Mo-End";
    static constexpr float kSlowScale = 0.75f;
    static constexpr float kFullScale = 1.0f;

    void OnSensorEnter(SceneObject& other) override;
};

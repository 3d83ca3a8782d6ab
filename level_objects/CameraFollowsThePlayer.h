#pragma once
// The level camera: keeps level with the ball in x (never moving in height or depth) and widens
// the view while the ball is up high, so a tall climb stays on screen. The two heights form a
// band, so a ball bobbing around one threshold does not make the view pump in and out.

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"

class CameraFollowsThePlayer : public Component {
  public:
    static constexpr float kWideSize = 19.0f;
    static constexpr float kNormalSize = 5.0f;
    static constexpr float kWidenAbove = 9.0f;   // strictly above
    static constexpr float kNarrowBelow = 8.5f;  // strictly below

    Ref<SceneObject> player;
    float offset = 0;

  private:
    bool UltraZoom = false;

  public:
    float SpeedOfZoom = 0.1f;

    static void Describe(FieldTable<CameraFollowsThePlayer>& t);

    void OnStart() override;
    void OnPhysicsStep() override;

  private:
    Camera* camera_ = nullptr;
};

#pragma once
// On the ball: passing through a background-changer object paints the sky in that object's
// colour and removes the object, so each one works once per run; touching the flag turns the sky
// black for the finish.

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Ref.h"

class Camera;

class BackgroundChanger : public Component {
  public:
    static constexpr const char* kChangerTag = "BackgroundChanger";
    static constexpr const char* kFlagTag = "Flag";

    Ref<SceneObject> MainCamera;

    static void Describe(FieldTable<BackgroundChanger>& t);

    void OnSensorEnter(SceneObject& other) override;
    void OnContact(SceneObject& other) override;

  private:
    Camera* TheCamera();
};

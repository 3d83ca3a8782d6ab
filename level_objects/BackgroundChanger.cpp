/*
 * Recolours the camera's background when the ball meets certain tagged objects. Both event
 * handlers filter by tag first, then ask TheCamera for the target, which is looked up anew each
 * time and not cached.
 */
#include "level_objects/BackgroundChanger.h"

#include "common/Color.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

void BackgroundChanger::Describe(FieldTable<BackgroundChanger>& t) {
    t.Field("MainCamera", &BackgroundChanger::MainCamera);
}

Camera* BackgroundChanger::TheCamera() {
    Camera* camera = MainCamera->Get<Camera>();
    if (!camera)
        GetEngine().ReportError("BackgroundChanger: MainCamera '" + MainCamera->Name() +
                                "' has no Camera to recolour");
    // Null after the report above, so callers must test the result before writing to it.
    return camera;
}

void BackgroundChanger::OnSensorEnter(SceneObject& other) {
    if (other.Tag() != kChangerTag) return;
    // Removal waits for the end of the frame, so the colour can still be read below.
    GetScene().Destroy(other);
    const SpriteRenderer* sprite = other.Get<SpriteRenderer>();
    if (!sprite) {
        // The changer is already marked for removal here, so one without a sprite still disappears
        // and reports only once.
        GetEngine().ReportError("background changer '" + other.Name() +
                                "' has no SpriteRenderer to take the colour from");
        return;
    }
    if (Camera* camera = TheCamera()) camera->background = sprite->color;
}

void BackgroundChanger::OnContact(SceneObject& other) {
    if (other.Tag() != kFlagTag) return;
    if (Camera* camera = TheCamera()) camera->background = Rgba32(0, 0, 0, 255).ToColor();
}

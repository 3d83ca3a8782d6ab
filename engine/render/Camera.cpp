/*
 * Registers the view's half height, declared positive, and the background colour.
 */
#include "engine/render/Camera.h"

void Camera::Describe(FieldTable<Camera>& t) {
    t.Field("viewHalfHeight", &Camera::viewHalfHeight, Range::Positive());
    t.Field("background", &Camera::background);
}

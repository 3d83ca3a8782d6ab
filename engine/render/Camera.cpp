#include "engine/render/Camera.h"

#include <nlohmann/json.hpp>

void Camera::Describe(FieldTable<Camera>& t) {
    t.Field("viewHalfHeight", &Camera::viewHalfHeight, Range::Positive());
    t.Field("background", &Camera::background);
}

void Camera::DumpState(nlohmann::json& out) const {
    out["viewHalfHeight"] = viewHalfHeight;
    out["background"] = {background.r, background.g, background.b, background.a};
}

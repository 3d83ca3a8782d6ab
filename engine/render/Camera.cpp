#include "engine/render/Camera.h"

#include <nlohmann/json.hpp>

void Camera::Describe(FieldTable<Camera>& t) {
    t.Field("orthographicSize", &Camera::orthographicSize, Range::Positive());
    t.Field("background", &Camera::background);
}

void Camera::DumpState(nlohmann::json& out) const {
    out["orthographicSize"] = orthographicSize;
    out["background"] = {background.r, background.g, background.b, background.a};
}

/*
 * Keeps a queue of recent positions in time order, dropping expired ones from the front and adding
 * new ones at the back.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Clock.h"
#include "engine/core/SceneObject.h"

void TrailRenderer::Describe(FieldTable<TrailRenderer>& t) {
    t.Field("time", &TrailRenderer::time, Range::Positive());
    t.Field("width", &TrailRenderer::width, Range::AtLeast(0));
    t.Field("color", &TrailRenderer::color);
    t.Field("enabled", &TrailRenderer::enabled_);
}

void TrailRenderer::SetEnabled(bool e) {
    if (e == enabled_) return;
    enabled_ = e;
    if (!e) points_.clear();
}

void TrailRenderer::OnFrame() {
    double now = Time().GameTime();
    while (!points_.empty() && now - points_.front().time > time) points_.pop_front();
    if (!enabled_) return;
    Vec2 p = Object().Position().XY();
    // A point is added only after moving more than 0.05 units, so a resting object's trail runs
    // out.
    if (points_.empty() || (points_.back().position - p).Length() > 0.05f)
        points_.push_back({p, now});
}

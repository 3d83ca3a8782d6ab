/*
 * Works out boxes from the object tree on each call and keeps nothing between calls. Compute()
 * climbs through the parents to a UiLayer, then derives each box from its parent's on the way back
 * down. HitTest() walks DrawOrder() from the end and measures just the buttons that can take a
 * touch, so what is drawn last is hit first.
 */
#include "engine/ui/UiLayout.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiElements.h"

namespace UiLayout {

Vec2 ScreenSize(float aspect) {
    return {kLogicalHeight * aspect, kLogicalHeight};
}

bool Compute(const SceneObject& object, Vec2 screen, UiBox& out) {
    if (object.Get<UiLayer>()) {
        out = {screen.x / 2, screen.y / 2, screen.x, screen.y};
        return true;
    }
    if (!object.Parent()) return false;
    UiBox parent;
    if (!Compute(*object.Parent(), screen, parent)) return false;
    const UiRect* r = object.Get<UiRect>();
    if (!r) {
        out = parent;
        return true;
    }
    if (r->stretch) {
        // Anchor, offset and size play no part here; a margin over half the parent's side gives 0,
        // not a negative size.
        out = {parent.x, parent.y, std::max(0.0f, parent.w - 2 * r->margin),
               std::max(0.0f, parent.h - 2 * r->margin)};
        return true;
    }
    // On a 1280 by 720 layer, anchor (1, 1) with offset (-60, -40) puts the centre at (1220, 680).
    out.x = parent.x - parent.w / 2 + r->anchor.x * parent.w + r->offset.x;
    out.y = parent.y - parent.h / 2 + r->anchor.y * parent.h + r->offset.y;
    out.w = r->size.x;
    out.h = r->size.y;
    return true;
}

namespace {
void Collect(SceneObject* o, std::vector<SceneObject*>& out) {
    // A hidden object ends the walk here, so its children are left out too.
    if (!o->IsShownInTree()) return;
    out.push_back(o);
    for (SceneObject* child : o->Children()) Collect(child, out);
}
}  // namespace

std::vector<SceneObject*> DrawOrder(const Scene& scene) {
    std::vector<std::pair<int, SceneObject*>> canvases;
    for (SceneObject* o : scene.Objects())
        if (auto* c = o->Get<UiLayer>(); c && o->IsShownInTree())
            canvases.emplace_back(c->drawOrder, o);
    // Stable, so layers with equal drawOrder keep the order the scene lists them in.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<SceneObject*> out;
    for (auto& [order, canvas] : canvases) Collect(canvas, out);
    return out;
}

Button* HitTest(const Scene& scene, Vec2 screen, Vec2 point) {
    std::vector<SceneObject*> order = DrawOrder(scene);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Button* b = (*it)->Get<Button>();
        if (!b || (!b->interactable && b->onRefused.empty())) continue;
        UiBox box;
        if (Compute(**it, screen, box) && box.Contains(point)) return b;
    }
    return nullptr;
}

}  // namespace UiLayout

#pragma once
// Lays out the UI of a scene for a screen size and finds what a touch hits. Shared by the back
// end (drawing, touches) and the tests, so both agree on where a button is.

#include <vector>

#include "common/Vec.h"

class Button;
class SceneObject;
class Scene;

struct UiBox {
    float x = 0, y = 0, w = 0, h = 0;  // centre and size, logical units, y up from the bottom
    bool Contains(Vec2 p) const {
        return p.x >= x - w / 2 && p.x <= x + w / 2 && p.y >= y - h / 2 && p.y <= y + h / 2;
    }
};

namespace UiLayout {
constexpr float kLogicalHeight = 720.0f;

Vec2 ScreenSize(float aspect);
// The element's box, or false when it is not under a canvas.
bool Compute(const SceneObject& object, Vec2 screen, UiBox& out);
// Shown UI objects back to front: canvases by sort order, then depth first.
std::vector<SceneObject*> DrawOrder(const Scene& scene);
// The topmost active button under the point that takes a touch (interactable, or with a hint
// for a refused press), or nullptr.
Button* HitTest(const Scene& scene, Vec2 screen, Vec2 point);
}  // namespace UiLayout

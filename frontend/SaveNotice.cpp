#include "frontend/SaveNotice.h"

#include <string>

#include "engine/store/KeyValueStore.h"
#include "frontend/DrawList.h"

void SaveNotice::Watch(const KeyValueStore& store, double nowSeconds) {
    if (store.FailedSaves() == failuresSeen_) return;
    failuresSeen_ = store.FailedSaves();
    until_ = nowSeconds + kSeconds;
}

void SaveNotice::AddTo(DrawList& list, Vec2 pixels, double nowSeconds) const {
    if (!Showing(nowSeconds)) return;
    static const std::string kRounded = "rounded", kMessage = kText;
    // Laid out on a 720-unit-tall screen, along the bottom edge: under the menus' labels and the
    // completion screen's buttons, where no title or button of any screen sits.
    float unit = pixels.y / 720;
    Vec2 centre{pixels.x / 2, 694 * unit};
    DrawCommand& box = list.ui.emplace_back();
    box.shape = &kRounded;
    box.centre = centre;
    box.size = Vec2{520, 44} * unit;
    box.color = {0.55f, 0.08f, 0.1f, 0.92f};
    DrawCommand& text = list.ui.emplace_back();
    text.kind = DrawKind::Text;
    text.text = &kMessage;
    text.centre = centre;
    text.size = Vec2{500, 40} * unit;
    text.fontPixels = 26 * unit;
    text.color = {1, 1, 1, 1};
}

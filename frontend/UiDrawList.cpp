#include "frontend/UiDrawList.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiElements.h"
#include "engine/ui/UiLayout.h"
#include "frontend/DrawList.h"

namespace {
// A held button shrinks a little and its face darkens, like a key pushed in; one that cannot be
// pressed fades with everything on it.
constexpr float kPressedScale = 0.94f;
constexpr float kPressedShade = 0.8f;
constexpr float kDisabledShade = 0.8f;
constexpr float kDisabledAlpha = 0.45f;

// How the button an element belongs to (itself or the nearest one above it) changes its look.
struct Look {
    const SceneObject* button = nullptr;
    bool pressed = false;
    bool disabled = false;
    Vec2 pivot;  // the button's centre, logical units
};

Look LookOf(const SceneObject& o, Vec2 screen) {
    Look look;
    for (const SceneObject* p = &o; p && !p->Get<UiLayer>(); p = p->Parent()) {
        const Button* b = p->Get<Button>();
        if (!b) continue;
        UiBox box;
        if (!UiLayout::Compute(*p, screen, box)) break;
        look.button = p;
        look.pressed = b->held && b->interactable;
        look.disabled = !b->interactable;
        look.pivot = {box.x, box.y};
        break;
    }
    return look;
}

Color Shaded(Color c, float shade) {
    return {c.r * shade, c.g * shade, c.b * shade, c.a};
}

TextAlign AlignOf(const std::string& align) {
    if (align == "left") return TextAlign::Left;
    if (align == "right") return TextAlign::Right;
    return TextAlign::Center;
}

class UiPass {
  public:
    UiPass(Vec2 pixels, DrawList& out)
        : out_(out),
          screen_(UiLayout::ScreenSize(pixels.x / pixels.y)),
          scale_(pixels.y / UiLayout::kLogicalHeight) {}

    void Element(const SceneObject& o) {
        const Image* image = o.Get<Image>();
        const TextLabel* label = o.Get<TextLabel>();
        if (!(image && image->enabled) && !(label && !label->text.empty())) return;
        UiBox box;
        if (!UiLayout::Compute(o, screen_, box)) return;
        Look look = LookOf(o, screen_);
        float zoom = 1;
        if (look.pressed) {
            zoom = kPressedScale;
            box.x = look.pivot.x + (box.x - look.pivot.x) * zoom;
            box.y = look.pivot.y + (box.y - look.pivot.y) * zoom;
            box.w *= zoom;
            box.h *= zoom;
        }
        Vec2 centre{box.x * scale_, (screen_.y - box.y) * scale_};
        Vec2 size{box.w * scale_, box.h * scale_};
        // A fully clear image (the whole-screen jump button) is there to be touched, not seen:
        // blending it would cost a screen of pixels every frame for nothing.
        if (image && image->enabled && image->color.a > 0) {
            Color c = image->color;
            if (look.pressed && look.button == &o) c = Shaded(c, kPressedShade);
            DrawCommand& cmd = Add(DrawKind::Sprite, centre, size, Faded(c, look));
            cmd.shape = &image->shape;
            cmd.angle = -o.WorldRotationZ();
        }
        if (label && !label->text.empty()) {
            DrawCommand& c = Add(DrawKind::Text, centre, size, Faded(label->color, look));
            c.text = &label->text;
            c.fontPixels = label->fontSize * scale_ * zoom;
            c.align = AlignOf(label->align);
            c.bold = label->bold;
        }
    }

  private:
    static Color Faded(Color c, const Look& look) {
        if (!look.disabled) return c;
        c = Shaded(c, kDisabledShade);
        c.a *= kDisabledAlpha;
        return c;
    }

    DrawCommand& Add(DrawKind kind, Vec2 centre, Vec2 size, Color color) {
        DrawCommand& c = out_.ui.emplace_back();
        c.kind = kind;
        c.centre = centre;
        c.size = size;
        c.color = color;
        return c;
    }

    DrawList& out_;
    Vec2 screen_;
    float scale_;
};
}  // namespace

void BuildUiDrawList(const Scene& scene, Vec2 pixels, DrawList& out) {
    if (pixels.x <= 0 || pixels.y <= 0) return;
    UiPass pass(pixels, out);
    for (const SceneObject* o : UiLayout::DrawOrder(scene)) pass.Element(*o);
}

#pragma once
// The UI model: screens (canvases), rectangles laid out against the screen's edges and centre,
// images, text labels and buttons. Units are logical pixels of a screen 720 high; the width
// follows the aspect ratio, so anchoring to edges fills any phone without bars.

#include <string>
#include <vector>

#include "common/Color.h"
#include "common/Vec.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/HandlerBinding.h"
#include "engine/core/PressTarget.h"

// The root of a screen; later sort orders draw on top.
class UiLayer : public Component {
  public:
    int drawOrder = 0;
    static void Describe(FieldTable<UiLayer>& t);
};

// Where an element sits in its parent's rectangle: `anchor` picks a point of the parent (0,0
// bottom left, 1,1 top right), `offset` moves the centre from there, `size` is the element's.
// `stretch` fills the parent less `margin` on each side.
class UiRect : public Component {
  public:
    Vec2 anchor{0.5f, 0.5f};
    Vec2 offset;
    Vec2 size{100, 100};
    bool stretch = false;
    float margin = 0;
    static void Describe(FieldTable<UiRect>& t);
};

class Image : public Component {
  public:
    Color color{1, 1, 1, 1};
    std::string shape = "rounded";
    bool enabled = true;
    static void Describe(FieldTable<Image>& t);
};

class TextLabel : public Component {
  public:
    std::string text;
    float fontSize = 32;
    Color color{1, 1, 1, 1};
    std::string align = "center";  // "left", "center" or "right"
    bool bold = true;
    static void Describe(FieldTable<TextLabel>& t);
};

class Button : public PressTarget {
  public:
    bool interactable = true;
    // Pressed on touch-down rather than on release (the in-level jump answers at once).
    bool pressOnDown = false;
    // A key role the desktop maps keys to: "jump" (Space, Up, W) or "back" (Escape, P).
    std::string shortcut;
    std::vector<HandlerBinding> onPress;
    // Called instead when it is pressed while it cannot be: a hint of why (a locked level says
    // which one opens it). A button without any lets a touch through, as if it were not there.
    std::vector<HandlerBinding> onRefused;

    static void Describe(FieldTable<Button>& t);
    bool Interactable() const override { return interactable; }
    void Press() override;
    void Refuse() override;
    bool BoundTo(const std::string& handlerName) const override;
    int Presses() const { return presses_; }
    // Held down by a finger right now (the back end draws the pressed look).
    bool held = false;

  private:
    int presses_ = 0;
};

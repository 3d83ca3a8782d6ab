/*
 * Puts the UI elements' fields under names in their field tables, and runs a button's bindings
 * when it is pressed or refused. Press() and Refuse() do not look at `interactable`, so the caller
 * must choose between them.
 */
#include "engine/ui/UiElements.h"

void UiLayer::Describe(FieldTable<UiLayer>& t) {
    t.Field("drawOrder", &UiLayer::drawOrder);
}

void UiRect::Describe(FieldTable<UiRect>& t) {
    t.Field("anchor", &UiRect::anchor);
    t.Field("offset", &UiRect::offset);
    t.Field("size", &UiRect::size);
    t.Field("stretch", &UiRect::stretch);
    t.Field("margin", &UiRect::margin);
}

void Image::Describe(FieldTable<Image>& t) {
    t.Field("color", &Image::color);
    t.Field("shape", &Image::shape);
    t.Field("enabled", &Image::enabled);
}

void TextLabel::Describe(FieldTable<TextLabel>& t) {
    t.Field("text", &TextLabel::text);
    t.Field("fontSize", &TextLabel::fontSize, Range::Positive());
    t.Field("color", &TextLabel::color);
    t.Field("align", &TextLabel::align);
    t.Field("bold", &TextLabel::bold);
}

void Button::Describe(FieldTable<Button>& t) {
    t.Field("interactable", &Button::interactable);
    t.Field("pressOnDown", &Button::pressOnDown);
    t.Field("shortcut", &Button::shortcut);
    t.Field("onPress", &Button::onPress);
    t.Field("onRefused", &Button::onRefused);
}

void Button::Press() {
    // Counted before the handlers run, so one that reads Presses() finds this press included.
    ++presses_;
    // Copy: a handler may load a scene or change the bindings; the rest still run this press.
    std::vector<HandlerBinding> bindings = onPress;
    for (const HandlerBinding& b : bindings) b.Invoke();
}

// Copies the bindings for the same reason as Press(), but leaves the press count as it was.
void Button::Refuse() {
    std::vector<HandlerBinding> bindings = onRefused;
    for (const HandlerBinding& b : bindings) b.Invoke();
}

// Looks through onPress only: a handler bound just to onRefused gives false.
bool Button::BoundTo(const std::string& handlerName) const {
    for (const HandlerBinding& b : onPress)
        if (b.HandlerName() == handlerName) return true;
    return false;
}

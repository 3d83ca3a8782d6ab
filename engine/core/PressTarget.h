#pragma once
// What a press reaches: the engine's input step presses these (a UI button is one) in the order
// the presses came, and finds them by object name or by the handler they are bound to.

#include <string>

#include "engine/core/Component.h"

class PressTarget : public Component {
  public:
    virtual bool Interactable() const = 0;
    // Calls the bound handlers. The engine's input step checks active and interactable first.
    virtual void Press() = 0;
    // Calls the refusal handlers.
    virtual void Refuse() = 0;
    virtual bool BoundTo(const std::string& handlerName) const = 0;

  protected:
    PressTarget() = default;
    PressTarget(const PressTarget& other) : Component(other) {}
};

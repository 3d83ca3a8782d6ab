#pragma once
// A short message on screen that explains itself and goes away: shown whole for most of
// `Seconds`, then faded out and hidden. A tap that does nothing (a locked level, a continue the
// wallet cannot pay) shows one, so the player learns why.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiElements.h"

class Hint : public Component {
  public:
    Ref<TextLabel> Label;  // on the object this shows and hides (often its own)
    float Seconds = 2.0f;

    static void Describe(FieldTable<Hint>& t);

    void OnStart() override;
    void OnFrame() override;

    // Shows the label's own text, or `text`, from the start of its time.
    void Show();
    void Show(const std::string& text);

  private:
    float left_ = 0;
    float alpha_ = 1;
};

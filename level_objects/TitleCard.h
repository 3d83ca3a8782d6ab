#pragma once
// The level's name over the track as it starts: shown whole, then faded out, and hidden by the
// end of `Seconds` of play (a pause holds it where it is).

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiElements.h"

class TitleCard : public Component {
  public:
    Ref<TextLabel> Label;
    Ref<Image> Shade;  // optional: a band under the name, so it reads over a pale sky
    float Seconds = 1.5f;
    float HoldShare = 0.4f;  // of Seconds shown whole before the fade

    static void Describe(FieldTable<TitleCard>& t);

    void OnStart() override;
    void OnFrame() override;

  private:
    float shown_ = 0;
    float alpha_ = 1;
    float shadeAlpha_ = 1;
};

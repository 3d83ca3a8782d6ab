#pragma once
// Keeps a second ball in the colour of the first, so the menu's ball wears the colour that the shop
// puts on its display ball.

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiElements.h"

class HomeScreenBalls : public Component {
  public:
    Ref<Image> BallClone;  // takes the colour
    Ref<Image> Ball;       // gives it

    static void Describe(FieldTable<HomeScreenBalls>& t) {
        t.Field("BallClone", &HomeScreenBalls::BallClone);
        t.Field("Ball", &HomeScreenBalls::Ball);
    }
    void OnStart() override { CopyColour(); }
    void OnFrame() override { CopyColour(); }

  private:
    void CopyColour() { BallClone->color = Ball->color; }
};

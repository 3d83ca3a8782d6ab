#pragma once
// Paints a level's ball in the colour chosen in the shop. It works in the load hook, before any
// start hook, because the death handler records the ball's colour at start as the one it keeps
// restoring: the tint must already be there.

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

class LevelBallColour : public Component {
  public:
    Ref<SpriteRenderer> Ball;

    static void Describe(FieldTable<LevelBallColour>& t);
    void OnLoad() override;

  private:
    int ColourNumber = 0;
};

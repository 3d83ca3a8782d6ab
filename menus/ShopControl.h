#pragma once
// Flips between the two pages of the shop and between the two pages of level select. Each flip
// touches only its own pair of pages.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class ShopControl : public Component {
  public:
    Ref<SceneObject> ShopCanvas;
    Ref<SceneObject> ShopCanvas2;
    Ref<SceneObject> LevelsCanvas;
    Ref<SceneObject> LevelsCanvas2;
    Ref<AudioSource> SelectAudio;

    static void Describe(FieldTable<ShopControl>& t);

    void Nextpage() { Flip(*ShopCanvas, *ShopCanvas2); }
    void Previouspage() { Flip(*ShopCanvas2, *ShopCanvas); }
    void levelNextpage() { Flip(*LevelsCanvas, *LevelsCanvas2); }
    void levelPreviouspage() { Flip(*LevelsCanvas2, *LevelsCanvas); }

  private:
    void Flip(SceneObject& from, SceneObject& to);
};

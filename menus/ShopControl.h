#pragma once
// Flips between the two pages of the shop and between the two pages of level select. Each flip
// touches only its own pair of pages.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/scene_file/FieldTable.h"

class ShopControl : public Component {
  public:
    Ref<GameObject> ShopCanvas;
    Ref<GameObject> ShopCanvas2;
    Ref<GameObject> LevelsCanvas;
    Ref<GameObject> LevelsCanvas2;
    Ref<AudioSource> SelectAudio;

    static void Describe(FieldTable<ShopControl>& t);

    void Nextpage() { Flip(*ShopCanvas, *ShopCanvas2); }
    void Previouspage() { Flip(*ShopCanvas2, *ShopCanvas); }
    void levelNextpage() { Flip(*LevelsCanvas, *LevelsCanvas2); }
    void levelPreviouspage() { Flip(*LevelsCanvas2, *LevelsCanvas); }

  private:
    void Flip(GameObject& from, GameObject& to);
};

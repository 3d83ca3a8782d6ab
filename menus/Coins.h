#pragma once
// Keeps the coin label of every screen that shows the coin total equal to the stored total.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiElements.h"

class Coins : public Component {
  public:
    static constexpr int kLabelCount = 6;

    static void Describe(FieldTable<Coins>& t);
    void OnStart() override { ShowStoredTotal(); }
    void OnFrame() override { ShowStoredTotal(); }

  private:
    void ShowStoredTotal();

    // MainMenu, ShopCanvas, ShopCanvas2, LevelsCanvas, LevelsCanvas2, SettingsCanvas.
    std::array<Ref<TextLabel>, kLabelCount> labels_;
};

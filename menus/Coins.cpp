/*
 * Binds six labels to the scene's field names and writes the stored coin total into each, at start
 * and again in every frame.
 */
#include "menus/Coins.h"

#include "common/FloatText.h"
#include "engine/store/KeyValueStore.h"
#include "level_run/SaveKeys.h"

void Coins::Describe(FieldTable<Coins>& t) {
    static constexpr const char* kFields[kLabelCount] = {
        "MainMenuCoinCount",     "ShopCanvasCoinCount",    "ShopCanvas2CoinCount",
        "LevelsCanvasCoinCount", "LevelsCanvas2CoinCount", "SettingsCanvasCoinCount"};
    // Capturing i by value lets each accessor keep its own label index.
    for (int i = 0; i < kLabelCount; ++i)
        t.Access<Ref<TextLabel>>(kFields[i],
                                 [i](Coins& c) -> Ref<TextLabel>& { return c.labels_[i]; });
}

void Coins::ShowStoredTotal() {
    for (Ref<TextLabel>& label : labels_)
        label->text = FloatText(Store().GetFloat(SaveKeys::kCoins));
}

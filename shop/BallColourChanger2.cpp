/*
 * Runs the second colour page: at start it only reads the stored coins, and each frame it passes
 * the wallet's total through the store to the label.
 */
#include "shop/BallColourChanger2.h"

#include "common/FloatText.h"
#include "engine/store/KeyValueStore.h"
#include "level_run/SaveKeys.h"
#include "shop/BallColourChanger.h"

void BallColourChanger2::Describe(FieldTable<BallColourChanger2>& t) {
    DescribePage(t);
    t.Field("BallColourChanger", &BallColourChanger2::Page1);
}

ColourShopPage& BallColourChanger2::OtherPage() const {
    return *Page1;
}

void BallColourChanger2::OnStart() {
    // Page 1 loads the wallet; this page only shows the stored total.
    Wallet->CoinCount->text = FloatText(Store().GetFloat(SaveKeys::kCoins));
    ShowSavedSelection();
}

void BallColourChanger2::OnFrame() {
    // Written before the label is set, so the label shows this frame's total and not the previous
    // one.
    Store().SetFloat(SaveKeys::kCoins, Wallet->CoinScore);
    Wallet->CoinCount->text = FloatText(Store().GetFloat(SaveKeys::kCoins));
    Wallet->CoinScore = Store().GetFloat(SaveKeys::kCoins);
    RefreshOwnership();
}

/*
 * Runs the first colour page: the stored coin total goes into the wallet at start, and from then
 * on the wallet is written back to the store every frame.
 */
#include "shop/BallColourChanger.h"

#include "common/FloatText.h"
#include "engine/store/KeyValueStore.h"
#include "level_run/SaveKeys.h"
#include "shop/BallColourChanger2.h"

void BallColourChanger::Describe(FieldTable<BallColourChanger>& t) {
    DescribePage(t);
    t.Field("BallColourChanger2", &BallColourChanger::Page2);
}

ColourShopPage& BallColourChanger::OtherPage() const {
    return *Page2;
}

void BallColourChanger::OnStart() {
    // Must happen before the first OnFrame, which would otherwise overwrite the stored total with
    // the wallet's unloaded value.
    Wallet->CoinScore = Store().GetFloat(SaveKeys::kCoins);
    Wallet->CoinCount->text = FloatText(Wallet->CoinScore);
    ShowSavedSelection();
}

void BallColourChanger::OnFrame() {
    // The label shows the stored total from before this frame's write below.
    Wallet->CoinCount->text = FloatText(Store().GetFloat(SaveKeys::kCoins));
    Store().SetFloat(SaveKeys::kCoins, Wallet->CoinScore);
    RefreshOwnership();
}

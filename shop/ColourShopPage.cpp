#include "shop/ColourShopPage.h"

#include <cassert>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/store/KeyValueStore.h"
#include "level_run/SaveKeys.h"

using colour_catalogue::kPrice;

ColourShopPage::ColourShopPage(int page) : page_(page) {
    for (const BallColour& c : colour_catalogue::Page(page)) slots_.push_back({&c, {}, {}, {}, 0});
}

void ColourShopPage::ShowSavedSelection() {
    colourNumber_ = Store().GetInt(SaveKeys::kColourValue);
    for (Slot& s : slots_) {
        if (s.colour->code != colourNumber_) continue;
        Ball->color = s.colour->value.ToColor();
        s.border->color = colour_catalogue::kSelectedBorder.ToColor();
    }
}

void ColourShopPage::RefreshOwnership() {
    for (Slot& s : slots_) {
        if (s.colour->soldKey.empty()) continue;
        s.sold = Store().GetInt(s.colour->soldKey);
        if (s.sold == 1) {
            s.buyButton->Object().Show(false);
            s.lock->Object().Show(false);
        }
        // Set in every frame, shown or not: this is the only guard a purchase has in the UI.
        s.buyButton->interactable = Wallet->CoinScore >= kPrice && s.sold == 0;
    }
}

void ColourShopPage::Select(std::size_t index) {
    const Slot& s = slots_.at(index);
    // Only an owned colour can be worn; a tap on one not bought yet says what it costs.
    if (!s.colour->soldKey.empty() && s.sold != 1) {
        ExplainPrice();
        return;
    }
    SelectAudio->Play();
    colourNumber_ = s.colour->code;
    Ball->color = s.colour->value.ToColor();
    Store().SetInt(SaveKeys::kColourValue, colourNumber_);
    LightOnlyBorderOf(colourNumber_);
}

void ColourShopPage::ExplainPrice() const {
    int price = static_cast<int>(kPrice);
    int owned = static_cast<int>(Wallet->CoinScore);
    LockedHint->Show(owned >= price ? std::to_string(price) + " coins: tap the price to buy it"
                                    : std::to_string(price) + " coins needed, you have " +
                                          std::to_string(owned));
}

void ColourShopPage::Buy(std::size_t index) {
    Slot& s = slots_.at(index);
    assert(!s.colour->soldKey.empty() && "the default colour has no buy button");
    // The refresh already keeps this button unpressable without the coins or once owned, but it
    // runs once a frame: two buy buttons pressed in the same frame would both pass it, so the sale
    // checks again here rather than take the total below zero or sell a colour twice.
    if (Wallet->CoinScore < kPrice || Store().GetInt(s.colour->soldKey) == 1) return;
    Wallet->CoinScore -= kPrice;
    // Stored at once: otherwise the payment reaches the store only if a writer of "Coins" runs
    // before the navigator copies the store back into the wallet later in the frame.
    Store().SetFloat(SaveKeys::kCoins, Wallet->CoinScore);
    Store().SetInt(s.colour->soldKey, 1);
    // A purchase is saved at once: paid coins and a colour lost to a killed app are not forgiven.
    Store().Save();
    s.sold = 1;
    SelectAudio->Play();
    s.buyButton->Object().Show(false);
    s.lock->Object().Show(false);
}

void ColourShopPage::LightOnlyBorderOf(int code) {
    ColourShopPage& first = page_ == 1 ? *this : OtherPage();
    ColourShopPage& second = page_ == 1 ? OtherPage() : *this;
    assert(first.page_ == 1 && second.page_ == 2 && "the two pages must refer to each other");
    for (ColourShopPage* page : {&first, &second})
        for (Slot& s : page->slots_)
            s.border->color = (s.colour->code == code ? colour_catalogue::kSelectedBorder
                                                      : colour_catalogue::kUnselectedBorder)
                                  .ToColor();
}

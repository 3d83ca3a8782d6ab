#pragma once
// What the two shop pages share: a tile per colour with its border, and for each colour on sale a
// buy button and a lock. A colour's select handler, buy handler and refresh step are written once
// here; the scene's names for them (BlueColorButton, BuyBlue, BlueBorder, BlueBuyButton, BlueLock,
// ...) are entries that Describe makes from the colour table, one per colour of the page.
//
// The selection spans both pages: exactly one of the 29 borders is lit, so a page reaches the
// other page's borders through OtherPage().

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Hint.h"
#include "engine/ui/UiElements.h"
#include "level_run/BallCollidesWithCoin.h"
#include "shop/ColourCatalogue.h"

class ColourShopPage : public Component {
  public:
    // The page's display ball; its image shows the selected colour.
    Ref<Image> Ball;
    // The home wallet: its CoinScore is the coin total that purchases lower.
    Ref<BallCollidesWithCoin> Wallet;
    // Played on a selection and on a purchase.
    Ref<AudioSource> SelectAudio;
    // Says what a colour not bought yet costs, on a tap on its tile.
    Ref<Hint> LockedHint;

  protected:
    explicit ColourShopPage(int page);

    // The other page, whose borders a selection also sets.
    virtual ColourShopPage& OtherPage() const = 0;

    // Declares the shared fields and, for each colour of the page, its border, buy button and
    // lock fields and its select and buy handlers.
    template <class T>
    static void DescribePage(FieldTable<T>& t);

    // Start hook: tints the ball and lights the border of the saved colour when it is this page's.
    void ShowSavedSelection();
    // Frame hook: reloads ownership from the sold keys, hides what is owned, and lets a buy button
    // be pressed only while the colour can be paid for and is not owned yet.
    void RefreshOwnership();

  private:
    struct Slot {
        const BallColour* colour = nullptr;
        Ref<Image> border;
        Ref<Button> buyButton;  // unset for the free default colour
        Ref<Image> lock;
        int sold = 0;  // copy of the colour's sold key; 1 = owned
    };

    void Select(std::size_t slot);
    void ExplainPrice() const;
    void Buy(std::size_t slot);
    void LightOnlyBorderOf(int code);

    int page_;
    int colourNumber_ = 0;  // the code this page last read at start or wrote on a selection
    std::vector<Slot> slots_;
};

template <class T>
void ColourShopPage::DescribePage(FieldTable<T>& t) {
    t.template Access<Ref<Image>>("Ball", [](T& p) -> Ref<Image>& { return p.Ball; });
    t.template Access<Ref<BallCollidesWithCoin>>(
        "BallCollidesWithCoin", [](T& p) -> Ref<BallCollidesWithCoin>& { return p.Wallet; });
    t.template Access<Ref<AudioSource>>("SelectAudio",
                                        [](T& p) -> Ref<AudioSource>& { return p.SelectAudio; });
    t.template Access<Ref<Hint>>("LockedHint", [](T& p) -> Ref<Hint>& { return p.LockedHint; });
    // Slot i is the page's colour i, as the constructor laid them out.
    const auto colours = colour_catalogue::Page(T::kPage);
    for (std::size_t i = 0; i < colours.size(); ++i) {
        const std::string name(colours[i].name);
        auto slot = [i](T& p) -> Slot& { return static_cast<ColourShopPage&>(p).slots_[i]; };
        t.template Access<Ref<Image>>(name + "Border",
                                      [slot](T& p) -> Ref<Image>& { return slot(p).border; });
        t.Handler(name + "ColorButton", std::function<void(T&)>([i](T& p) {
                      static_cast<ColourShopPage&>(p).Select(i);
                  }));
        if (colours[i].soldKey.empty()) continue;  // the default colour is never sold
        t.template Access<Ref<Button>>(name + "BuyButton",
                                       [slot](T& p) -> Ref<Button>& { return slot(p).buyButton; });
        t.template Access<Ref<Image>>(name + "Lock",
                                      [slot](T& p) -> Ref<Image>& { return slot(p).lock; });
        t.Handler("Buy" + name,
                  std::function<void(T&)>([i](T& p) { static_cast<ColourShopPage&>(p).Buy(i); }));
    }
}

#pragma once
// Shop page 1: the free default colour and the fourteen colours with codes 1 to 15. Its start hook
// also loads the home wallet's coin total from the store.

#include "engine/core/Ref.h"
#include "shop/ColourShopPage.h"

class BallColourChanger2;

class BallColourChanger : public ColourShopPage {
  public:
    static constexpr int kPage = 1;
    Ref<BallColourChanger2> Page2;

    BallColourChanger() : ColourShopPage(kPage) {}
    static void Describe(FieldTable<BallColourChanger>& t);
    void OnStart() override;
    void OnFrame() override;

  protected:
    ColourShopPage& OtherPage() const override;
};

/*
 * Binds the shared page code to page 2 and to its partner, whose borders a selection here also
 * sets.
 */
#pragma once
// Shop page 2: the fourteen colours with codes 16 to 29.

#include "engine/core/Ref.h"
#include "shop/ColourShopPage.h"

class BallColourChanger;

class BallColourChanger2 : public ColourShopPage {
  public:
    // DescribePage reads this too, so it must match the constructor's page.
    static constexpr int kPage = 2;
    Ref<BallColourChanger> Page1;

    BallColourChanger2() : ColourShopPage(kPage) {}
    static void Describe(FieldTable<BallColourChanger2>& t);
    void OnStart() override;
    void OnFrame() override;

  protected:
    ColourShopPage& OtherPage() const override;
};

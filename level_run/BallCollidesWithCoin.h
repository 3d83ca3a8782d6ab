#pragma once
// The wallet: the coin total in memory, shown on a label and written to the store every frame.
// On a level's ball it also collects coins, piggy coins and the flag bonus, counting each gain
// both toward the total and toward this run's tally, which the star rating reads. The home
// scene holds one more instance that collects nothing; the shop lowers its total.

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiElements.h"

class BallCollidesWithCoin : public Component {
  public:
    static constexpr float kCoinValue = 1.0f;
    static constexpr float kPiggyCoinValue = 5.0f;
    static constexpr float kFlagBonus = 5.0f;

    Ref<AudioSource> audioSource;
    Ref<TextLabel> CoinCount;
    float CoinScore = 0;
    float CoinScoreForTheLevel = 0;

  private:
    bool HasCollided = false;

  public:
    float CoinsCollected = 0;
    float TotalCoins = 0;

    static void Describe(FieldTable<BallCollidesWithCoin>& t);

    void OnStart() override;
    void OnFrame() override;
    void OnSensorEnter(SceneObject& other) override;
    void OnContact(SceneObject& other) override;

    bool FlagBonusGiven() const { return HasCollided; }

  private:
    void Gain(float amount);

    float shownScore_ = 0;  // what the count's text was last written from
    std::string shownText_;
};

/*
 * Loads the saved total at start, adds pickups and the flag bonus to it in memory, and copies the
 * result to the store and the label in each frame. Sensor entries handle coins; contacts handle
 * the flag. Both go through Gain, which keeps the total and the level's tally in step.
 */
#include "level_run/BallCollidesWithCoin.h"

#include "common/FloatText.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/store/KeyValueStore.h"
#include "level_run/SaveKeys.h"
#include "level_run/Sfx.h"

void BallCollidesWithCoin::Describe(FieldTable<BallCollidesWithCoin>& t) {
    t.Field("audioSource", &BallCollidesWithCoin::audioSource);
    t.Field("CoinCount", &BallCollidesWithCoin::CoinCount);
    t.Field("CoinScore", &BallCollidesWithCoin::CoinScore);
    t.Field("CoinScoreForTheLevel", &BallCollidesWithCoin::CoinScoreForTheLevel);
    t.Field("CoinsCollected", &BallCollidesWithCoin::CoinsCollected);
    t.Field("TotalCoins", &BallCollidesWithCoin::TotalCoins, Range::AtLeast(0));
}

void BallCollidesWithCoin::OnStart() {
    ApplySfxSetting(Store().GetInt(SaveKeys::kSfx), *audioSource);
    CoinCount->text = FloatText(Store().GetFloat(SaveKeys::kCoins));
    // The first frame writes CoinScore back to the store, so without this load the saved total
    // would be overwritten by the scene's value.
    CoinScore = Store().GetFloat(SaveKeys::kCoins);
}

void BallCollidesWithCoin::Gain(float amount) {
    CoinScore += amount;
    CoinScoreForTheLevel += amount;
}

void BallCollidesWithCoin::OnSensorEnter(SceneObject& other) {
    // The coin stays readable until the end of the frame, when the destruction is carried out.
    struct Pickup {
        const char* tag;
        float value;
    };
    static constexpr Pickup kPickups[] = {{"Coin", kCoinValue}, {"PiggyCoin", kPiggyCoinValue}};
    // An object has one tag and the two tags differ, so at most one entry pays: 1 for a coin, 5
    // for a piggy coin.
    for (const Pickup& p : kPickups) {
        if (other.Tag() != p.tag) continue;
        GetScene().Destroy(other);
        Gain(p.value);
        audioSource->Play();
    }
}

void BallCollidesWithCoin::OnContact(SceneObject& other) {
    // The flag is not destroyed and can be touched again, so HasCollided limits the bonus to one
    // for this component's life.
    if (other.Tag() != "Flag" || HasCollided) return;
    HasCollided = true;
    Gain(kFlagBonus);
}

void BallCollidesWithCoin::OnFrame() {
    CoinsCollected = CoinScoreForTheLevel;
    // Memory wins over the store: a total written to this key elsewhere is replaced here, so a
    // change must go through CoinScore to last.
    Store().SetFloat(SaveKeys::kCoins, CoinScore);
    // Written out again only when it would read differently: turning a float into text is most
    // of this frame's work.
    if (CoinScore != shownScore_ || CoinCount->text != shownText_) {
        // Comparing the text as well restores a label changed by other code, and gets a total of 0
        // written the first time, when the score alone already matches.
        CoinCount->text = FloatText(CoinScore);
        shownScore_ = CoinScore;
        shownText_ = CoinCount->text;
    }
}

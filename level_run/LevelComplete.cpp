#include "level_run/LevelComplete.h"

#include <utility>

#include "common/FloatText.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/store/KeyValueStore.h"
#include "level_run/BallCollidesWithCoin.h"
#include "level_run/SaveKeys.h"

namespace {
// The star objects of each rating. The rule only ever shows them: the empty stars of a lower
// rating stay shown under the full ones, which is why each full star is drawn over its empty one.
struct StarRow {
    bool full1, empty2, full2, empty3, full3;
};
constexpr StarRow kRows[] = {
    {true, true, false, true, false},  // one star
    {true, false, true, true, false},  // two stars
    {true, false, true, false, true},  // three stars
};
}  // namespace

void LevelComplete::Describe(FieldTable<LevelComplete>& t) {
    t.Field("LevelCompleteAnimation", &LevelComplete::LevelCompleteAnimation);
    t.Field("LvlComplete1Star", &LevelComplete::LvlComplete1Star);
    t.Field("LvlComplete2Star", &LevelComplete::LvlComplete2Star);
    t.Field("LvlComplete3Star", &LevelComplete::LvlComplete3Star);
    t.Field("LvlComplete1StarFull", &LevelComplete::LvlComplete1StarFull);
    t.Field("LvlComplete2StarFull", &LevelComplete::LvlComplete2StarFull);
    t.Field("LvlComplete3StarFull", &LevelComplete::LvlComplete3StarFull);
    t.Field("LevelComplete_CoinCount", &LevelComplete::LevelComplete_CoinCount);
    t.Field("CoinScript", &LevelComplete::CoinScript);
    t.Field("ClickAudio", &LevelComplete::ClickAudio);
    t.Handler("Retry", &LevelComplete::Retry);
    t.Handler("NextLevel", &LevelComplete::NextLevel);
    t.Handler("Home", &LevelComplete::Home);
}

void LevelComplete::OnStart() {
    for (SceneObject* o :
         {&*LevelCompleteAnimation, &*LvlComplete1Star, &*LvlComplete2Star, &*LvlComplete3Star,
          &*LvlComplete1StarFull, &*LvlComplete2StarFull, &*LvlComplete3StarFull})
        o->Show(false);
}

void LevelComplete::OnContact(SceneObject& other) {
    if (other.Tag() != "Flag") return;
    LevelCompleteAnimation->Show(true);
    GetEngine().Vibrate({0.6f, 0.35f});
    // The store holds the total of the last frame: the flag's own bonus is not in it yet.
    float coins = Store().GetFloat(SaveKeys::kCoins, CoinScript->CoinScore);
    LevelComplete_CoinCount->text = FloatText(coins);
}

int LevelComplete::Stars(float collected, float total) {
    float half = total * kTwoStarShare;
    if (collected <= half) return 1;
    return collected < total ? 2 : 3;
}

void LevelComplete::OnFrame() {
    const StarRow& row = kRows[Stars(CoinScript->CoinsCollected, CoinScript->TotalCoins) - 1];
    const std::pair<bool, SceneObject*> shown[] = {{row.full1, &*LvlComplete1StarFull},
                                                   {row.empty2, &*LvlComplete2Star},
                                                   {row.full2, &*LvlComplete2StarFull},
                                                   {row.empty3, &*LvlComplete3Star},
                                                   {row.full3, &*LvlComplete3StarFull}};
    for (auto [show, star] : shown)
        if (show) star->Show(true);
}

void LevelComplete::Retry() {
    GetEngine().LoadScene(GetScene().Index());
    ClickAudio->Play();
}

void LevelComplete::NextLevel() {
    GetEngine().LoadScene(GetScene().Index() + 1);
    ClickAudio->Play();
}

void LevelComplete::Home() {
    GetEngine().LoadScene("Home");
    Time().SetSpeed(1);
    ClickAudio->Play();
}

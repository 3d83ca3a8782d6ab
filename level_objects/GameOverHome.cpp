/*
 * Fills a label with the stored coin total once at start, and answers the button with a click
 * sound and a change of scene.
 */
#include "level_objects/GameOverHome.h"

#include "common/FloatText.h"
#include "engine/core/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "level_run/SaveKeys.h"

void GameOverHome::Describe(FieldTable<GameOverHome>& t) {
    t.Field("ClickAudio", &GameOverHome::ClickAudio);
    t.Field("GameOverCoinCount", &GameOverHome::GameOverCoinCount);
    t.Handler("GameOverHomeButton", &GameOverHome::GameOverHomeButton);
}

void GameOverHome::OnStart() {
    // Read once: a total that changes later does not show here.
    GameOverCoinCount->text = FloatText(Store().GetFloat(SaveKeys::kCoins));
}

void GameOverHome::GameOverHomeButton() {
    ClickAudio->Play();
    GetEngine().LoadScene(kHomeScene);
}

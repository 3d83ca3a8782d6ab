#pragma once
// A game-over screen: shows the coin total when it starts, and its button leads home. It needs
// nothing of a level run, so any scene may carry it.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiElements.h"

class GameOverHome : public Component {
  public:
    static constexpr const char* kHomeScene = "Home";

    Ref<AudioSource> ClickAudio;
    Ref<TextLabel> GameOverCoinCount;

    static void Describe(FieldTable<GameOverHome>& t);

    void OnStart() override;

    // Leaves the clock's speed as it is.
    void GameOverHomeButton();
};

#pragma once
// The end of a level: the completion screen with the coin total when the ball touches the flag,
// its retry, next-level and home buttons, and the star rating, which the frame hook keeps up to
// date from the wallet's tally of this run against the level's coin count.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiElements.h"

class BallCollidesWithCoin;

class LevelComplete : public Component {
  public:
    // More than this share of the level's coins earns the second star.
    static constexpr float kTwoStarShare = 0.65f;

    Ref<SceneObject> LevelCompleteAnimation;
    Ref<SceneObject> LvlComplete1Star;
    Ref<SceneObject> LvlComplete2Star;
    Ref<SceneObject> LvlComplete3Star;
    Ref<SceneObject> LvlComplete1StarFull;
    Ref<SceneObject> LvlComplete2StarFull;
    Ref<SceneObject> LvlComplete3StarFull;
    Ref<TextLabel> LevelComplete_CoinCount;
    Ref<BallCollidesWithCoin> CoinScript;
    Ref<AudioSource> ClickAudio;

    static void Describe(FieldTable<LevelComplete>& t);

    void Retry();
    void NextLevel();
    void Home();

    void OnStart() override;
    void OnContact(SceneObject& other) override;
    void OnFrame() override;

    // 1, 2 or 3: the rating that a tally of `collected` earns against `total` coins.
    static int Stars(float collected, float total);
};

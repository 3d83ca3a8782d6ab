#pragma once
// What a player keeps of each try at a level, apart from the coins: the attempts, the best stars,
// coins and progress (only ever raised), shown as a progress bar at the top of the level with a
// mark at the best so far, as "62 %" and "Attempt 7" on the restart screen and as "New best!" on
// the completion screen. It also restarts the level from the pause screen, which counts as an
// attempt like any other load of the level.

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiElements.h"

class BallCollidesWithCoin;
class PlayerDeath;

class LevelRecords : public Component {
  public:
    // The stored keys of level n: "BestStars<n>", "BestCoins<n>", "BestProgress<n>" (a whole
    // percent) and "Attempts<n>".
    static std::string Key(const char* what, int level);

    Ref<SceneObject> Ball;
    Ref<BallCollidesWithCoin> CoinScript;
    Ref<PlayerDeath> Death;
    Ref<SceneObject> CompleteScreen;  // shown when the flag is reached
    Ref<UiRect> ProgressFill;         // inside the bar, grown from its left edge
    Ref<UiRect> BestMark;             // a tick on the bar at the best progress
    Ref<TextLabel> ProgressLabel;     // on the restart screen: "62 %"
    Ref<TextLabel> AttemptLabel;      // on the restart screen: "Attempt 7"
    Ref<SceneObject> NewBest;         // on the completion screen
    Ref<AudioSource> ClickAudio;
    float BarWidth = 400;  // the bar's inner width in UI units

    static void Describe(FieldTable<LevelRecords>& t);

    void OnStart() override;
    void OnFrame() override;

    // The pause screen's restart: full speed again and the level from its start.
    void Restart();

    // The ball's share of the way from its start to the flag, 0 to 1.
    float Progress() const { return progress_; }

  private:
    void ShowBar();
    void Finish(bool flag);
    bool Raise(const std::string& key, int value);

    int level_ = 0;
    float startX_ = 0, flagX_ = 1;
    float progress_ = 0;
    bool done_ = false;
    bool wasDead_ = false;
    int bestPercent_ = 0;  // the stored best, kept here so the bar reads no store in a frame
};

#pragma once
// The home scene's navigator. Its start hook opens the first-run graphics screen or the main menu;
// its handlers switch screens, continue at the saved level and quit; its frame hook keeps the menu
// balls with the main menu and copies the stored coin total into the home wallet.
//
// That copy overwrites the wallet every frame, so the components that store the wallet's total
// (the wallet itself, the shop pages) come before this one in the scene file: a purchase's payment
// is then in the store before it is read back.

#include <array>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class BallCollidesWithCoin;
class StartingGraphics;

class PlayButton : public Component {
  public:
    // The screens a handler shows or hides, in the order of the screen table.
    enum Screen {
        kStartingGraphics,
        kMainMenu,
        kMenuBalls,
        kShop,
        kShop2,
        kLevels,
        kLevels2,
        kSettings,
        kScreenCount
    };

    int LevelToContinue = 0;
    Ref<BallCollidesWithCoin> Wallet;
    Ref<StartingGraphics> Graphics;
    Ref<AudioSource> ClickAudio;

    static void Describe(FieldTable<PlayButton>& t);
    void OnStart() override;
    void OnFrame() override;

    void ContinueGame();
    void LevelsButton();
    void SettingsButton();
    void Shop();
    void BackButton();
    void ExitGame();
    // What leaving the first-run screen shows; StartingGraphics' NextButton calls it.
    void ShowMainMenuAfterFirstRun();

    // Per screen: shown, hidden, or left as it is.
    enum Flag { kKeep, kShow, kHide };
    using ScreenFlags = std::array<Flag, kScreenCount>;

  private:
    void Apply(const ScreenFlags& flags);

    std::array<Ref<SceneObject>, kScreenCount> screens_;
};

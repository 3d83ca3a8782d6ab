#include "menus/PlayButton.h"

#include "common/FloatText.h"
#include "engine/core/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "level_run/BallCollidesWithCoin.h"
#include "level_run/SaveKeys.h"
#include "menus/Levels.h"
#include "menus/StartingGraphics.h"

namespace {
// The scene's field names of the screens, in the order of PlayButton::Screen.
constexpr const char* kScreenFields[PlayButton::kScreenCount] = {
    "StartingGraphicsCanvas", "MainMenuCanvas", "MenuBalls",     "ShopCanvas", "ShopCanvas2",
    "LevelsCanvas",           "LevelsCanvas2",  "SettingsCanvas"};

constexpr int kFirstLevel = 1;
constexpr int kAfterLastLevel = Levels::kLevelCount + 1;

// What each way of moving does to each screen, columns in the order of PlayButton::Screen: first
// run, main menu, menu balls, shop 1, shop 2, levels 1, levels 2, settings.
constexpr auto S = PlayButton::kShow, H = PlayButton::kHide, K = PlayButton::kKeep;
constexpr PlayButton::ScreenFlags kOpenOnMainMenu = {H, S, K, H, H, H, H, H};
constexpr PlayButton::ScreenFlags kOpenOnFirstRun = {S, H, H, H, H, H, H, H};
constexpr PlayButton::ScreenFlags kToLevels = {H, H, H, H, H, S, H, H};
constexpr PlayButton::ScreenFlags kToSettings = {H, H, H, H, H, H, H, S};
constexpr PlayButton::ScreenFlags kToShop = {H, H, H, S, H, H, H, H};
constexpr PlayButton::ScreenFlags kBackToMainMenu = {H, S, S, H, H, H, H, H};
// Leaving the first run shows the main menu; the menu balls follow in the next frame hook.
constexpr PlayButton::ScreenFlags kLeaveFirstRun = {H, S, K, H, H, H, H, H};
}  // namespace

void PlayButton::Describe(FieldTable<PlayButton>& t) {
    t.Field("BallCollidesWithCoin", &PlayButton::Wallet);
    t.Field("StartingGraphics", &PlayButton::Graphics);
    t.Field("ClickAudio", &PlayButton::ClickAudio);
    for (int s = 0; s < kScreenCount; ++s)
        t.Access<Ref<SceneObject>>(
            kScreenFields[s], [s](PlayButton& p) -> Ref<SceneObject>& { return p.screens_[s]; });
    t.Handler("ContinueGame", &PlayButton::ContinueGame);
    t.Handler("LevelsButton", &PlayButton::LevelsButton);
    t.Handler("SettingsButton", &PlayButton::SettingsButton);
    t.Handler("Shop", &PlayButton::Shop);
    t.Handler("BackButton", &PlayButton::BackButton);
    t.Handler("ExitGame", &PlayButton::ExitGame);
}

void PlayButton::Apply(const ScreenFlags& flags) {
    for (int s = 0; s < kScreenCount; ++s)
        if (flags[s] != kKeep) screens_[s]->Show(flags[s] == kShow);
}

void PlayButton::OnStart() {
    LevelToContinue = Store().GetInt(SaveKeys::kLevel);
    // Before StartingGraphics' first frame hook, which stores its field back every frame.
    Graphics->GraphicsSelected = Store().GetInt(SaveKeys::kGraphicsSelected);
    switch (Store().GetInt(SaveKeys::kPlayButtonClicked)) {
        case 1:
            Apply(kOpenOnMainMenu);
            Wallet->CoinScore = Store().GetFloat(SaveKeys::kCoins);
            Wallet->CoinCount->text = FloatText(Wallet->CoinScore);
            break;
        case 0:
            Apply(kOpenOnFirstRun);
            break;
        default:
            break;  // a value no code writes: the screens stay as the scene made them
    }
}

void PlayButton::OnFrame() {
    if (screens_[kMainMenu]->IsShown()) screens_[kMenuBalls]->Show(true);
    Wallet->CoinScore = Store().GetFloat(SaveKeys::kCoins);
    Wallet->CoinCount->text = FloatText(Wallet->CoinScore);
}

void PlayButton::ContinueGame() {
    LevelToContinue = Store().GetInt(SaveKeys::kLevel);
    ClickAudio->Play();
    // Nothing played yet, or every level done: start again from the first.
    bool restart = LevelToContinue == 0 || LevelToContinue == kAfterLastLevel;
    GetEngine().LoadScene(restart ? kFirstLevel : LevelToContinue);
}

void PlayButton::LevelsButton() {
    Apply(kToLevels);
    ClickAudio->Play();
}

void PlayButton::SettingsButton() {
    Apply(kToSettings);
    ClickAudio->Play();
}

void PlayButton::Shop() {
    Apply(kToShop);
    ClickAudio->Play();
}

void PlayButton::BackButton() {
    Apply(kBackToMainMenu);
    ClickAudio->Play();
}

void PlayButton::ShowMainMenuAfterFirstRun() {
    Apply(kLeaveFirstRun);
}

void PlayButton::ExitGame() {
    ClickAudio->Play();
    GetEngine().RequestQuit();
}

#pragma once
// The first-run graphics screen: two handlers pick a mode and light its border, the next button
// leaves for the main menu and records that the first run is over. The frame hook stores both
// facts every frame, so the object carrying this stays active after the screen is hidden.

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Ref.h"
#include "engine/post/PostProfile.h"
#include "engine/ui/UiElements.h"

class PlayButton;

class StartingGraphics : public Component {
  public:
    Ref<PostProfile> EffectsProfile;
    // The mode in force while the home scene runs; PlayButton's start hook loads it.
    int GraphicsSelected = 0;
    Ref<PlayButton> Navigator;
    Ref<Image> GraphicsBorder;
    Ref<Image> PerformanceBorder;
    int PlayButtonClicked = 0;

    static void Describe(FieldTable<StartingGraphics>& t);
    void OnStart() override;
    void OnFrame() override;

    void BetterGraphics() { Choose(1); }
    void BetterPerformance() { Choose(0); }
    void NextButton();

  private:
    void Choose(int mode);
};

#pragma once
// Level select: prepares the thirty level buttons once per home-scene load. Levels up to the
// highest unlocked one can be pressed, the later ones cannot, and the level to continue at is
// green. Button N loads the level scene with index N (levels 1 to 30 are scenes 1 to 30). Each
// button shows the level's best stars (its number's children Star1 to Star3), and each page the
// stars earned in all levels.

#include <array>
#include <vector>

#include "common/Color.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Ref.h"
#include "engine/ui/Hint.h"
#include "engine/ui/UiElements.h"

class Levels : public Component {
  public:
    static constexpr int kLevelCount = 30;

    Ref<AudioSource> ClickAudio;
    std::vector<Ref<TextLabel>> StarTotals;   // "41 / 90" on each page
    std::vector<Ref<Hint>> LockedHints;       // one on each page: what opens a locked level
    std::vector<Ref<TextLabel>> WatchLabels;  // the watch button's caption on each page
    // As used for this load: replaced by the start hook.
    int LevelsUnlocked = 0;
    int CurrentLevel = 0;

    static void Describe(FieldTable<Levels>& t);
    void OnStart() override;

    // Level N's button (N from 1 to 30).
    Button& LevelButton(int level) const { return *buttons_.at(level - 1); }
    // Asks for level N's scene, then clicks.
    void StartLevel(int level);
    // A tap on locked level N: which level opens it, on the page shown.
    void ExplainLock(int level);
    // The watch button: the next level pressed shows its three-star run instead of starting.
    void ToggleWatch();
    bool Watching() const { return watchMode_; }

  private:
    void Unlock(int upTo);
    void Highlight(int level);
    void ShowBestStars();
    void ShowWatchMode();

    Rgba32 UnSelectedLevel{255, 255, 255, 255};
    Rgba32 SelectedLevel{110, 255, 0, 255};
    std::array<Ref<Button>, kLevelCount> buttons_;
    bool watchMode_ = false;
};

/*
 * Prepares level select from the store. The start hook reads the level to continue and the highest
 * unlocked one, raises the second if it is behind, then sets which buttons can be pressed, their
 * colours and their stars. After that, work happens only in the handlers, which start a level,
 * switch watch mode or explain a lock. Buttons and handlers are bound in one loop by level number.
 */
#include "menus/Levels.h"

#include <algorithm>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/store/KeyValueStore.h"
#include "level_run/LevelRecords.h"
#include "level_run/SaveKeys.h"

void Levels::Describe(FieldTable<Levels>& t) {
    t.Field("ClickAudio", &Levels::ClickAudio);
    t.Field("StarTotals", &Levels::StarTotals);
    t.Field("LockedHints", &Levels::LockedHints);
    t.Field("WatchLabels", &Levels::WatchLabels);
    t.Handler("ToggleWatch", &Levels::ToggleWatch);
    for (int n = 1; n <= kLevelCount; ++n) {
        // Names count from 1 and the array from 0, so Level_1 is buttons_[0] and Level_30 is
        // buttons_[29].
        t.Access<Ref<Button>>("Level_" + std::to_string(n),
                              [n](Levels& l) -> Ref<Button>& { return l.buttons_[n - 1]; });
        t.Handler("Lv" + std::to_string(n),
                  std::function<void(Levels&)>([n](Levels& l) { l.StartLevel(n); }));
        t.Handler("LockedLv" + std::to_string(n),
                  std::function<void(Levels&)>([n](Levels& l) { l.ExplainLock(n); }));
    }
}

void Levels::OnStart() {
    CurrentLevel = Store().GetInt(SaveKeys::kLevel);
    LevelsUnlocked = Store().GetInt(SaveKeys::kLevelsUnlocked);
    // The level being continued is always open, even if the unlock record lags behind it.
    if (LevelsUnlocked < CurrentLevel) {
        // With 4 unlocked and level 6 to continue, both the field and the store become 6.
        LevelsUnlocked = CurrentLevel;
        Store().SetInt(SaveKeys::kLevelsUnlocked, LevelsUnlocked);
    }
    // Past the last level (31 once all are done) the buttons keep the state the scene gave them.
    if (LevelsUnlocked <= kLevelCount) Unlock(LevelsUnlocked < 1 ? 1 : LevelsUnlocked);
    // A stored level below 1 counts as 1. At 31 no button is recoloured.
    if (CurrentLevel <= kLevelCount) Highlight(CurrentLevel < 1 ? 1 : CurrentLevel);
    ShowBestStars();
}

void Levels::ShowBestStars() {
    static const std::string kStars[] = {"Star1", "Star2", "Star3"};
    int total = 0;
    for (int n = 1; n <= kLevelCount; ++n) {
        // The clamp keeps a record outside 0 to 3 from pushing the total past 90.
        int best = std::clamp(Store().GetInt(LevelRecords::Key("BestStars", n)), 0, 3);
        total += best;
        // The stars sit two steps below the button, as children of its children. With a best of 2,
        // Star1 and Star2 are drawn full and Star3 empty; children with other names are passed
        // over.
        for (SceneObject* number : LevelButton(n).Object().Children())
            for (SceneObject* star : number->Children())
                for (int k = 0; k < 3; ++k)
                    if (star->Name() == kStars[k])
                        if (Image* image = star->Get<Image>())
                            image->shape = k < best ? "star_full" : "star_empty";
    }
    for (Ref<TextLabel>& label : StarTotals)
        label->text = std::to_string(total) + " / " + std::to_string(3 * kLevelCount);
}

void Levels::Unlock(int upTo) {
    for (int n = 1; n <= kLevelCount; ++n) LevelButton(n).interactable = n <= upTo;
}

void Levels::Highlight(int level) {
    for (int n = 1; n <= kLevelCount; ++n) {
        Image* image = LevelButton(n).Object().Get<Image>();
        if (!image) {
            GetEngine().ReportError("level select: the button of level " + std::to_string(n) +
                                    " has no image to colour");
            // A button without an image is reported and skipped, so the others still get their
            // colour.
            continue;
        }
        image->color = (n == level ? SelectedLevel : UnSelectedLevel).ToColor();
    }
}

void Levels::StartLevel(int level) {
    ClickAudio->Play();
    if (watchMode_) {
        GetEngine().RequestWatch(level);
        // Watch mode serves a single press: this switches it off again and puts the captions back
        // to WATCH.
        ToggleWatch();
        return;
    }
    GetEngine().LoadScene(level);
}

void Levels::ToggleWatch() {
    watchMode_ = !watchMode_;
    ShowWatchMode();
}

void Levels::ShowWatchMode() {
    for (Ref<TextLabel>& label : WatchLabels) label->text = watchMode_ ? "PICK A LEVEL" : "WATCH";
}

void Levels::ExplainLock(int level) {
    std::string text =
        "Finish level " + std::to_string(level - 1) + " to open level " + std::to_string(level);
    for (Ref<Hint>& hint : LockedHints) {
        // The label's parent is taken as the page. A hint on a page that is not shown, or whose
        // label has no parent, stays silent.
        SceneObject* page = hint->Label->Object().Parent();
        if (page && page->IsShownInTree()) hint->Show(text);
    }
}

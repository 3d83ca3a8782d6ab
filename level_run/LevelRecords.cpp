/*
 * Tracks how far the ball gets in a level and keeps the level's best results in the store. OnStart
 * fixes the start and flag positions, counts the attempt and loads the old best; OnFrame then
 * updates the progress and calls Finish at the flag or when a death begins. Finish writes through
 * Raise, so a worse try leaves the stored records alone. After the flag, done_ stops all further
 * tracking.
 */
#include "level_run/LevelRecords.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/store/KeyValueStore.h"
#include "level_run/BallCollidesWithCoin.h"
#include "level_run/LevelComplete.h"
#include "level_run/PlayerDeath.h"

void LevelRecords::Describe(FieldTable<LevelRecords>& t) {
    t.Field("Ball", &LevelRecords::Ball);
    t.Field("CoinScript", &LevelRecords::CoinScript);
    t.Field("Death", &LevelRecords::Death);
    t.Field("CompleteScreen", &LevelRecords::CompleteScreen);
    t.Field("ProgressFill", &LevelRecords::ProgressFill);
    t.Field("BestMark", &LevelRecords::BestMark);
    t.Field("ProgressLabel", &LevelRecords::ProgressLabel);
    t.Field("AttemptLabel", &LevelRecords::AttemptLabel);
    t.Field("NewBest", &LevelRecords::NewBest);
    t.Field("ClickAudio", &LevelRecords::ClickAudio);
    t.Field("BarWidth", &LevelRecords::BarWidth, Range::Positive());
    t.Handler("Restart", &LevelRecords::Restart);
}

std::string LevelRecords::Key(const char* what, int level) {
    return std::string(what) + std::to_string(level);
}

void LevelRecords::OnStart() {
    level_ = GetScene().Index();
    startX_ = Ball->Position().x;
    // The nearest flag ahead; a level without one shows an empty bar.
    flagX_ = startX_ + 1;
    bool found = false;
    for (SceneObject* f : GetScene().FindTagged("Flag")) {
        float x = f->Position().x;
        // With the start at 0 and flags at 80, 50 and -5, 80 is taken first, 50 replaces it and -5
        // is ignored.
        if (x > startX_ && (!found || x < flagX_)) flagX_ = x, found = true;
    }
    std::string attempts = Key("Attempts", level_);
    Store().SetInt(attempts, Store().GetInt(attempts) + 1);
    AttemptLabel->text = "Attempt " + std::to_string(Store().GetInt(attempts));
    NewBest->Show(false);
    // Must be loaded before ShowBar, which places the best mark from it.
    bestPercent_ = Store().GetInt(Key("BestProgress", level_));
    ShowBar();
}

void LevelRecords::OnFrame() {
    if (done_) return;
    float share = (Ball->Position().x - startX_) / (flagX_ - startX_);
    // The maximum keeps the progress from dropping when a paid continue moves the ball back.
    progress_ = std::max(progress_, std::clamp(share, 0.0f, 1.0f));
    ShowBar();
    if (CompleteScreen->IsShown()) {
        // The ball can touch the flag before its own x gets there, so the share is set to full by
        // hand.
        progress_ = 1;
        Finish(true);
    } else if (Death->Dead && !wasDead_) {
        Finish(false);
    }
    // Remembering the last state makes Finish run on the first dead frame only; a paid continue
    // clears Dead and so arms it again.
    wasDead_ = Death->Dead;
}

void LevelRecords::ShowBar() {
    float fill = BarWidth * progress_;
    ProgressFill->size.x = fill;
    // Half the width as offset holds the left edge still: at 0.62 of 400 the fill is 248 wide and
    // its centre sits at 124.
    ProgressFill->offset.x = fill / 2;
    BestMark->offset.x = BarWidth * static_cast<float>(bestPercent_) / 100.0f;
}

// Once per try: at the flag, or as a death begins (a paid continue goes on and may raise it
// again at the next).
void LevelRecords::Finish(bool flag) {
    // Rounded down, so 0.995 gives 99 and only a full run reads 100.
    int percent = static_cast<int>(std::floor(progress_ * 100));
    ProgressLabel->text = std::to_string(percent) + " %";
    bool raised = Raise(Key("BestProgress", level_), percent);
    bestPercent_ = std::max(bestPercent_, percent);
    if (flag) {
        done_ = true;
        // Saved once every hook has written the flag's coins too: a phone may kill the app
        // right after the flag.
        GetEngine().SaveSoon();
        int stars = LevelComplete::Stars(CoinScript->CoinsCollected, CoinScript->TotalCoins);
        // Raise is called whatever raised already holds, so one new record never keeps the others
        // from being written.
        raised = Raise(Key("BestStars", level_), stars) | raised;
        raised = Raise(Key("BestCoins", level_),
                       static_cast<int>(std::lround(CoinScript->CoinsCollected))) |
                 raised;
        NewBest->Show(raised);
    }
}

bool LevelRecords::Raise(const std::string& key, int value) {
    // Equalling a record is not a new best. A missing key reads as 0, so a result of 0 is not
    // written.
    if (value <= Store().GetInt(key)) return false;
    Store().SetInt(key, value);
    return true;
}

void LevelRecords::Restart() {
    Time().SetSpeed(1);
    GetEngine().LoadScene(GetScene().Index());
    ClickAudio->Play();
}

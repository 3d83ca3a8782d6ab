/*
 * Plays a level's stored replay in an engine of its own, one frame per Step, for a window to show.
 * Start does all the setup and returns null if any part fails; Step then feeds the script to the
 * LevelWatch, and after the run has ended keeps the engine going a little longer so its ending can
 * be seen.
 */
#include "app/ReplayWatch.h"

#include <algorithm>
#include <cstdio>

#include "app/GameSetup.h"
#include "app/LevelOpener.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoadError.h"
#include "engine/store/KeyValueStore.h"
#include "level_run/LevelRecords.h"

namespace {
constexpr long kAfterLastPress = 60 * 60;  // a run ends at the flag well before this
constexpr int kEndingFrames = 90;          // the flag and the completion screen, then back
}  // namespace

std::unique_ptr<ReplayWatch> ReplayWatch::Start(const std::filesystem::path& content, int level) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.txt", level);
    std::string error;
    std::optional<InputScript> script =
        InputScript::Read((content / "replays" / name).string(), error);
    if (!script) return nullptr;
    // The constructor is private, so std::make_unique cannot reach it. Early returns below free
    // the half-built watch.
    std::unique_ptr<ReplayWatch> w(new ReplayWatch());
    w->script_ = std::move(*script);
    w->level_ = level;
    try {
        // An empty store without a file keeps the player's own save out of the replay.
        w->engine_ = CreateGame(content, std::make_unique<KeyValueStore>());
    } catch (const SceneLoadError&) {
        return nullptr;
    }
    long openedAfter = w->script_.OpenedAfter().value_or(ShortestOpening(level));
    if (!OpenLevelFromHome(*w->engine_, level, openedAfter, error) ||
        !w->watch_.Attach(*w->engine_, level, error))
        return nullptr;
    // The level's own records measure the run; its scene lasts the whole watch.
    std::vector<LevelRecords*> records = w->engine_->ActiveScene()->ComponentsOf<LevelRecords>();
    w->records_ = records.empty() ? nullptr : records.front();
    return w;
}

bool ReplayWatch::Step() {
    if (over_) {
        engine_->RunFrame(1.0 / 60.0);
        // The ending frames bypass the watch, which would no longer run the engine. The 90th such
        // call returns false and closes the show.
        return ++ending_ < kEndingFrames;
    }
    for (const std::string& press : script_.PressesAt(frame_)) engine_->QueuePressByName(press);
    ++frame_;
    // The watch steps first, so the frame is played even when the limit is hit. With the last
    // press in frame 100, the limit ends the run once 3701 frames are played.
    over_ = !watch_.Step() || frame_ > script_.LastFrame() + kAfterLastPress;
    return true;
}

float ReplayWatch::Progress() const {
    return records_ ? records_->Progress() : 0.0f;
}

#include "tests/menus/HomeScene.h"

#include <algorithm>

#include "engine/content/SceneList.h"
#include "level_run/SaveKeys.h"
#include "menus/Levels.h"

namespace {
constexpr int kStandIns = Levels::kLevelCount + 1;  // every level and the closing scene

// Every level slot loads the boot scene: small, always there, and it names no level content.
void UseStandInLevels(Engine& engine) {
    SceneList& list = SceneList::Of(engine);
    list.Clear();
    // Position matters: Boot takes index 0 so that level n sits at index n.
    list.Add({"Boot", "scenes/boot.json"});
    for (int i = 1; i <= kStandIns; ++i)
        list.Add({"StandIn" + std::to_string(i), "scenes/boot.json"});
    list.Add({"Home", "scenes/home.json"});
}
}  // namespace

void PastFirstRun(KeyValueStore& store) {
    store.SetInt(SaveKeys::kPlayButtonClicked, 1);
}

HomeScene::HomeScene(const StoreSeed& seed) : engine_(MakeGameEngine()) {
    UseStandInLevels(*engine_);
    if (seed) seed(engine_->Store());
    Reload();
}

void HomeScene::Reload() {
    if (!engine_->LoadSceneNow("Home"))
        throw std::runtime_error("home scene did not load: " + engine_->Errors().back());
    engine_->PlayedSounds().clear();
}

SceneObject& HomeScene::Object(const std::string& id) {
    if (SceneObject* o = scene().FindByFileId(id)) return *o;
    return ObjectNamed(scene(), id);
}

void HomeScene::Press(const std::string& name) {
    auto* b = dynamic_cast<Button*>(engine_->FindButton(name));
    // The failure does not stop the test; the press is still queued and the frame still runs.
    if (!b) ADD_FAILURE() << "no shown button '" << name << "' to press";
    engine_->QueuePressByName(name);
    RunFrames(*engine_, 1);
}

int HomeScene::TakePlays(const std::string& clip) {
    auto& sounds = engine_->PlayedSounds();
    int n = static_cast<int>(std::count_if(sounds.begin(), sounds.end(),
                                           [&](const SoundEvent& s) { return s.clip == clip; }));
    // Every clip is dropped, not just the one counted, so a second clip cannot be asked for
    // afterwards.
    sounds.clear();
    return n;
}

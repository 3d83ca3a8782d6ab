/*
 * Runs a level written inside a test on a game engine of its own. The constructor writes the grid
 * to a temporary level file, swaps that file into the scene list and loads it, and throws if the
 * load fails. From then on the test moves the game by whole frames and looks objects up by id in
 * the active scene. The files written on the way are removed with the scene.
 */
#include "tests/level_run/LevelRunScene.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <fstream>

#include "engine/content/SceneList.h"

namespace {
std::filesystem::path TempFile(const std::string& extension) {
    // The process id separates test programs running at once, the counter the scenes within one.
    static std::atomic<int> counter{0};
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "ballgame-level-tests";
    std::filesystem::create_directories(dir);
    return dir /
           ("scene-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + extension);
}

// The scene list with one entry swapped for a test's file.
void UseFileAt(SceneList& list, int index, const std::filesystem::path& file,
               const std::string& name = "TestLevel") {
    // The list is copied, changed and filled again in the same order, so the other scenes keep
    // their indexes. An index outside the list throws.
    std::vector<SceneEntry> entries;
    for (std::size_t i = 0; i < list.Count(); ++i) entries.push_back(*list.At(static_cast<int>(i)));
    entries.at(static_cast<std::size_t>(index)) = {name, file.string()};
    list.Clear();
    for (SceneEntry& e : entries) list.Add(e);
}
}  // namespace

std::string LevelRunScene::LevelText(const std::string& grid, const std::string& definitions) {
    std::filesystem::path legend =
        std::filesystem::path(BALLGAME_TEST_DIR) / ".." / "content" / "levels" / "legend.json";
    return "legend: " + legend.string() + "\ngrid:\n" + grid + "\nend\n" + definitions + "\n";
}

LevelRunScene::LevelRunScene(const std::string& grid, const LevelSetup& setup)
    : engine_(MakeGameEngine()), file_(TempFile(".level")) {
    std::ofstream(file_) << LevelText(grid, setup.definitions);
    UseFileAt(SceneList::Of(*engine_), setup.index, file_);
    // The store is filled before the load, so the level's objects find the values when they start.
    if (setup.store) setup.store(engine_->Store());
    bool loaded = false;
    // The test edits the finished document, after the legend and template have been applied.
    if (setup.document) {
        nlohmann::json doc =
            SceneList::Of(*engine_).ReadDocument(engine_->ContentRoot(), file_.string());
        setup.document(doc);
        loaded = engine_->LoadSceneFromText(doc.dump(), "TestLevel", setup.index);
    } else {
        loaded = engine_->LoadSceneNow(setup.index);
    }
    if (!loaded) {
        ADD_FAILURE() << "the test level did not load: "
                      << (engine_->Errors().empty() ? "" : engine_->Errors().back());
        // A recorded failure alone would let the test go on without its level.
        throw std::runtime_error("test level did not load");
    }
}

LevelRunScene::~LevelRunScene() {
    // With an error code a file already gone does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove(file_, ec);
    for (auto& f : extraFiles_) std::filesystem::remove(f, ec);
}

void LevelRunScene::UseSceneAt(int index, const std::string& name, const std::string& json) {
    std::filesystem::path file = TempFile(".json");
    std::ofstream(file) << json;
    extraFiles_.push_back(file);
    UseFileAt(SceneList::Of(*engine_), index, file, name);
}

SceneObject& LevelRunScene::Object(const std::string& id) {
    SceneObject* o = GetScene().FindByFileId(id);
    if (!o) throw std::runtime_error("no object with id " + id);
    return *o;
}

void LevelRunScene::Press(const std::string& nameOrHandler) {
    // The press is only queued, so it needs the frame that follows to take effect.
    engine_->QueuePressByName(nameOrHandler);
    Frames(1);
}

// The condition is asked after each frame and not before the first, so at least one frame runs
// unless the limit is 0.
bool LevelRunScene::RunUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        Frames(1);
        if (done()) return true;
    }
    return false;
}

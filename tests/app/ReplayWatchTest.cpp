// Watching a level's three-star run from level select: the watch button turns the next level
// press into a wish to watch (nothing is loaded), and the run plays to its flag in an engine of
// its own, leaving the player's save file byte for byte as it was.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/GameSetup.h"
#include "app/ReplayWatch.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "level_run/SaveKeys.h"

namespace {
const std::filesystem::path kContent = BALLGAME_TEST_DIR "/../content";

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

TEST(ReplayWatch, AWatchedRunPlaysToTheFlagAndLeavesThePlayersSaveAlone) {
    namespace fs = std::filesystem;
    fs::path save =
        fs::temp_directory_path() / ("watch_save_" + std::to_string(getpid()) + ".json");
    {
        KeyValueStore seed(save);
        seed.SetInt(SaveKeys::kPlayButtonClicked, 1);
        seed.SetInt(SaveKeys::kGraphicsSelected, 1);
        seed.SetInt(SaveKeys::kLevelsUnlocked, 3);
        seed.SetFloat(SaveKeys::kCoins, 42);
        seed.Save();
    }
    auto store = std::make_unique<KeyValueStore>(save);
    store->Load();
    auto game = CreateGame(kContent, std::move(store));
    ASSERT_TRUE(game->LoadSceneNow("Home"));
    for (const char* press : {"LevelsButton", "LevelsCanvasWatchButton", "Level_2"}) {
        game->QueuePressByName(press);
        game->RunFrame(1.0 / 60.0);
    }
    EXPECT_EQ(game->ActiveScene()->Name(), "Home") << "watching starts no level";
    game->Store().Save();
    std::string before = Bytes(save);
    std::optional<int> wish = game->TakeWatchRequest();
    ASSERT_TRUE(wish);
    EXPECT_EQ(*wish, 2);

    std::unique_ptr<ReplayWatch> run = ReplayWatch::Start(kContent, *wish);
    ASSERT_TRUE(run);
    float progress = 0;
    long frames = 0;
    while (run->Step() && frames < 60 * 180) {
        progress = std::max(progress, run->Progress());
        ++frames;
    }
    EXPECT_FLOAT_EQ(progress, 1.0f) << "the run reached the flag";
    game->Store().Save();
    EXPECT_EQ(Bytes(save), before);
    EXPECT_FALSE(ReplayWatch::Start(kContent, 99)) << "no run to watch";
    fs::remove(save);
}

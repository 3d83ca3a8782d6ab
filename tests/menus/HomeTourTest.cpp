// The committed home tour, run as a player would run it: the game binary, headless, from a fresh
// store at the boot scene, pressing buttons by script. The printed store must hold what each step
// of the tour writes.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace {
struct GameRun {
    int status = -1;
    std::string out;
};

GameRun RunGame(const std::string& arguments) {
    GameRun run;
    std::string command = std::string(BALLGAME_BINARY) + " " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.out.append(buffer, n);
    run.status = pclose(pipe);
    return run;
}

// The last line of the output that is a JSON object: what --print-store wrote.
nlohmann::json PrintedStore(const std::string& out) {
    std::size_t end = out.find_last_not_of("\n");
    std::size_t start = out.rfind('\n', end);
    std::string line = out.substr(start == std::string::npos ? 0 : start + 1, end - start);
    return nlohmann::json::parse(line, nullptr, false);
}
// A store file of this test's own, not there yet.
std::filesystem::path FreshStore(const std::string& tour) {
    std::filesystem::path store =
        std::filesystem::temp_directory_path() / (tour + "_" + std::to_string(getpid()) + ".json");
    std::filesystem::remove(store);
    return store;
}

// The game binary playing a committed tour script headless from the boot scene.
GameRun PlayTour(const std::string& script, int frames, const std::filesystem::path& store,
                 const std::string& extra = "") {
    return RunGame("--headless --frames " + std::to_string(frames) + " --input " +
                   BALLGAME_TEST_DIR "/scripts/" + script + " " + extra + " --store " +
                   store.string() + " --print-store");
}
}  // namespace

TEST(HomeTour, TheScriptedTourWritesEachStepsKeys) {
    namespace fs = std::filesystem;
    fs::path store = FreshStore("home_tour");
    GameRun run = PlayTour("home_tour.txt", 120, store, "--set-float Coins=60");
    ASSERT_EQ(run.status, 0) << run.out;
    nlohmann::json keys = PrintedStore(run.out);
    ASSERT_TRUE(keys.is_object()) << run.out;

    struct Expect {
        const char* key;
        double value;
        const char* step;
    } expected[] = {
        {"GraphicsSelected", 1, "better graphics on the first-run screen"},
        {"PlayButtonClicked", 1, "next on the first-run screen"},
        {"IsBlueSold", 1, "Blue bought"},
        {"ColourValue", 1, "Blue worn"},
        {"Sfx", 1, "sound switched off"},
    };
    for (const Expect& e : expected) {
        ASSERT_TRUE(keys.contains(e.key)) << e.step << "\n" << keys.dump();
        EXPECT_DOUBLE_EQ(keys[e.key].get<double>(), e.value) << e.step;
    }
    // Starting level 1 stores these only once there is a level 1 to load; the coins its ball
    // picks up on the way come on top of what is left after paying 50 for Blue.
    ASSERT_TRUE(keys.contains("Coins"));
    if (keys.contains("Level")) {
        EXPECT_EQ(keys["Level"], 1) << "level 1 was started";
        EXPECT_EQ(keys["LevelsUnlocked"], 1) << "level 1 was started";
        EXPECT_GE(keys["Coins"].get<double>(), 10.0);
    } else {
        EXPECT_DOUBLE_EQ(keys["Coins"].get<double>(), 10.0)
            << "Blue bought with 50 of the 60 coins";
    }

    std::error_code ec;
    EXPECT_TRUE(fs::exists(store, ec)) << "the store is saved on the way out";
    fs::remove(store, ec);
}

TEST(HomeTour, TheLevelTourPausesRestartsFinishesAndShowsTheStars) {
    std::filesystem::path store = FreshStore("level_tour");
    GameRun run = PlayTour("level_tour.txt", 2070, store);
    ASSERT_EQ(run.status, 0) << run.out;
    nlohmann::json keys = PrintedStore(run.out);
    ASSERT_TRUE(keys.is_object()) << run.out;
    EXPECT_EQ(keys.value("Attempts1", 0), 2) << "paused and restarted once: " << keys.dump();
    EXPECT_EQ(keys.value("BestStars1", 0), 3) << keys.dump();
    EXPECT_EQ(keys.value("BestProgress1", 0), 100) << keys.dump();
    EXPECT_EQ(keys.value("LevelsUnlocked", 0), 2) << keys.dump();
    std::filesystem::remove(store);
}

// Level 1 as the game ships it: it loads, its coin count matches its layout, and the recorded
// runs reach the flag when the game binary plays them headless.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "level_run/BallCollidesWithCoin.h"
#include "level_run/PlayerDeath.h"
#include "tests/support/TestEngine.h"

namespace {
struct BinaryRun {
    int status = -1;
    nlohmann::json store;
    std::string output;
};

// Plays a script on scene 1 with the game binary and reads the store it prints.
BinaryRun PlayLevel1(const std::string& script, const std::string& extra) {
    std::filesystem::path store = std::filesystem::temp_directory_path() /
                                  ("ballgame-level01-" + std::to_string(::getpid()) + ".json");
    std::filesystem::remove(store);
    std::string content = std::string(BALLGAME_TEST_DIR) + "/../content";
    std::string command = std::string(BALLGAME_BINARY) + " --headless --content " + content +
                          " --scene 1 --frames 3600 --input " + script + " --print-store --store " +
                          store.string() + " " + extra + " 2>/dev/null";
    BinaryRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    run.status = pclose(pipe);
    std::size_t brace = run.output.rfind('{');
    if (brace != std::string::npos)
        run.store = nlohmann::json::parse(run.output.substr(brace), nullptr, false);
    std::filesystem::remove(store);
    return run;
}
}  // namespace

// The first level only teaches rolling: ground, coins, the flag, and the spiky roof that only a
// double jump reaches (the continue run dies there). With no lava, the death handler has none to
// make solid.
TEST(Level01, LoadsWithItsPiecesAndTheCoinCountOfItsLayout) {
    auto engine = MakeGameEngine();
    ASSERT_TRUE(engine->LoadSceneNow(1))
        << (engine->Errors().empty() ? "" : engine->Errors().back());
    Scene& s = *engine->ActiveScene();
    for (const char* tag : {"Ground", "Danger", "Coin", "Flag"})
        EXPECT_FALSE(s.FindTagged(tag).empty()) << tag;
    for (const char* tag : {"Lava", "PowerUp(Speed)", "PowerUp(Jump)", "PowerUp(Shield)"})
        EXPECT_TRUE(s.FindTagged(tag).empty()) << tag;
    float coins =
        static_cast<float>(s.FindTagged("Coin").size() + 5 * s.FindTagged("PiggyCoin").size() + 5);
    EXPECT_EQ(ComponentOn<BallCollidesWithCoin>(s, "Ball").TotalCoins, coins);
    EXPECT_FALSE(ComponentOn<PlayerDeath>(s, "DeathHandler").lavaCollider);
}

TEST(Level01, TheRecordedRunsReachTheFlag) {
    struct Case {
        const char* script;
        const char* extra;
        float coinsBefore;
        float deaths;
    } cases[] = {
        {"content/replays/level01.txt", "", 0, 0},
        {"tests/level_run/level01_continue.txt", "--set-float Coins=30", 30, 1},
    };
    for (const Case& c : cases) {
        BinaryRun run = PlayLevel1(std::string(BALLGAME_TEST_DIR) + "/../" + c.script, c.extra);
        ASSERT_EQ(run.status, 0) << c.script << ": " << run.output;
        ASSERT_TRUE(run.store.is_object()) << c.script << ": " << run.output;
        EXPECT_EQ(run.store.value("Level", 0), 2) << c.script;
        EXPECT_GE(run.store.value("LevelsUnlocked", 0), 2) << c.script;
        EXPECT_EQ(run.store.value("Deaths", -1.0f), c.deaths) << c.script;
        float coins = run.store.value("Coins", 0.0f);
        float paid = c.deaths > 0 ? 25.0f : 0.0f;
        EXPECT_GE(coins - c.coinsBefore + paid, 5 + 10)
            << c.script << ": the flag's 5 and the coins on the way";
    }
}

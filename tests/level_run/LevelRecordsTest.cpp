// What a player keeps of each try at a level: attempts, best stars, coins and progress, raised
// and never lowered, the progress bar, and the pause screen's restart; played on level 1 as the
// game ships it, opened from Home.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/GameSetup.h"
#include "app/InputScript.h"
#include "app/LevelOpener.h"
#include "app/ReplayRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/store/KeyValueStore.h"
#include "level_run/LevelRecords.h"

namespace {
const std::filesystem::path kContent = BALLGAME_TEST_DIR "/../content";

LevelRecords& Records(Engine& engine) {
    SceneObject* o = engine.ActiveScene()->FindByFileId("LevelRecords");
    EXPECT_TRUE(o);
    return *o->Get<LevelRecords>();
}

void Frames(Engine& engine, int n) {
    for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 60.0);
}
}  // namespace

TEST(LevelRecords, TheThreeStarRunRaisesTheBestsAndNothingLowersThem) {
    std::string error;
    std::optional<InputScript> replay =
        InputScript::Read((kContent / "replays" / "level01.txt").string(), error);
    ASSERT_TRUE(replay) << error;
    auto engine = CreateGame(kContent, std::make_unique<KeyValueStore>());
    ReplayResult r = PlayReplay(*engine, *replay, 1, replay->LastFrame() + 3600);
    ASSERT_TRUE(r.complete) << DescribeReplay(r);
    KeyValueStore& store = engine->Store();
    EXPECT_EQ(store.GetInt("BestStars1"), 3);
    EXPECT_EQ(store.GetInt("BestCoins1"), static_cast<int>(r.tally)) << "as the stars count them";
    EXPECT_EQ(store.GetInt("BestProgress1"), 100);
    EXPECT_EQ(store.GetInt("Attempts1"), 1);
    Frames(*engine, 2);
    EXPECT_TRUE(engine->ActiveScene()->FindByFileId("NewBestLabel")->IsShown());

    // Played again, a run that gets nowhere leaves every best as it was.
    engine->QueuePressByName("RetryButton");
    Frames(*engine, 120);
    EXPECT_EQ(store.GetInt("Attempts1"), 2);
    EXPECT_EQ(store.GetInt("BestStars1"), 3);
    EXPECT_EQ(store.GetInt("BestProgress1"), 100);
}

TEST(LevelRecords, ThePauseScreensRestartIsAFreshAttemptAtFullSpeed) {
    auto engine = CreateGame(kContent, std::make_unique<KeyValueStore>());
    std::string error;
    ASSERT_TRUE(OpenLevelFromHome(*engine, 1, ShortestOpening(1), error)) << error;
    Frames(*engine, 240);
    EXPECT_GT(Records(*engine).Progress(), 0.05f);
    engine->QueuePressByName("PauseButton");
    Frames(*engine, 2);
    EXPECT_FLOAT_EQ(engine->Time().Speed(), 0.0f);
    engine->QueuePressByName("PauseRestartButton");
    Frames(*engine, 3);
    EXPECT_EQ(engine->Store().GetInt("Attempts1"), 2);
    EXPECT_FLOAT_EQ(engine->Time().Speed(), 1.0f);
    EXPECT_LT(Records(*engine).Progress(), 0.05f) << "the bar starts over";
}

TEST(LevelRecords, ADeathKeepsTheShareReachedAndCountsTheAttempt) {
    // Level 2 without a jump falls into its first gap.
    auto engine = CreateGame(kContent, std::make_unique<KeyValueStore>());
    std::string error;
    ASSERT_TRUE(OpenLevelFromHome(*engine, 2, ShortestOpening(2), error)) << error;
    Frames(*engine, 60 * 8);
    int best = engine->Store().GetInt("BestProgress2");
    EXPECT_GT(best, 0);
    EXPECT_LT(best, 100);
    EXPECT_GE(engine->Store().GetInt("Attempts2"), 1);
}

namespace {
// A save file of the test's own, gone before and after it.
struct TempSave {
    std::filesystem::path file;
    explicit TempSave(const std::string& name)
        : file(std::filesystem::temp_directory_path() /
               (name + "_" + std::to_string(::getpid()) + ".json")) {
        std::filesystem::remove(file);
    }
    ~TempSave() { std::filesystem::remove(file); }
};

InputScript LevelOneReplay() {
    std::string error;
    std::optional<InputScript> replay =
        InputScript::Read((kContent / "replays" / "level01.txt").string(), error);
    EXPECT_TRUE(replay) << error;
    return replay.value_or(InputScript{});
}
}  // namespace

TEST(LevelRecords, TheFlagsCoinsAndBestsAreOnDiskAFewFramesAfterTheFlag) {
    TempSave save("records");
    const std::filesystem::path& file = save.file;
    InputScript replay = LevelOneReplay();
    auto engine = CreateGame(kContent, std::make_unique<KeyValueStore>(file));
    ReplayResult r = PlayReplay(*engine, replay, 1, replay.LastFrame() + 3600);
    ASSERT_TRUE(r.complete);
    Frames(*engine, 4);  // steady frames save nothing: this is the flag's own save
    KeyValueStore onDisk(file);
    ASSERT_TRUE(onDisk.Load());
    EXPECT_EQ(onDisk.GetInt("BestStars1"), 3);
    EXPECT_EQ(onDisk.GetFloat("Coins"), engine->Store().GetFloat("Coins"));
}

TEST(LevelRecords, ALevelSavesAtADeathAndAPauseAndNeverInSteadyFrames) {
    TempSave save("steady");
    const std::filesystem::path& file = save.file;
    InputScript replay = LevelOneReplay();
    std::string error;
    auto engine = CreateGame(kContent, std::make_unique<KeyValueStore>(file));
    auto onDisk = [&](const char* key) {
        KeyValueStore disk(file);
        disk.Load();
        return disk.GetFloat(key);
    };
    PlayReplay(*engine, replay, 1, 900);  // fifteen seconds in, coins picked up on the way
    ASSERT_GT(engine->Store().GetFloat("Coins"), 0);
    EXPECT_EQ(onDisk("Coins"), 0) << "the level's frames wrote nothing since it was opened";

    engine->QueuePressByName("PauseButton");
    Frames(*engine, 2);
    EXPECT_EQ(onDisk("Coins"), engine->Store().GetFloat("Coins")) << "saved at the pause";

    auto fresh = CreateGame(kContent, std::make_unique<KeyValueStore>(file));
    // No jumps: the ball is held at the first wall until it bursts.
    PlayReplay(*fresh, *InputScript::Parse("", "none", error), 1, 3600);
    for (int i = 0; i < 600 && fresh->Store().GetFloat("Deaths") < 1; ++i) Frames(*fresh, 1);
    ASSERT_EQ(fresh->Store().GetFloat("Deaths"), 1);
    Frames(*fresh, 2);
    EXPECT_EQ(onDisk("Deaths"), 1) << "saved at the death";
}

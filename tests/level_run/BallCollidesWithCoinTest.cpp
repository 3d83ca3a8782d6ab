// The wallet: coins and piggy coins add to the total and to the level's tally, the flag adds 5
// once, the total reaches the store and the label in the frame of the gain, and it outlives a
// restart while the tally starts again.

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UiElements.h"
#include "tests/level_run/LevelRunScene.h"

TEST(BallCollidesWithCoin, CoinAndPiggyCoinShowInTheStoreAndLabelInTheSameFrame) {
    // The coin is worth 1 and the piggy coin 5, so a stored 3 becomes 4 and then 9, while the
    // tally goes from 0 to 1 and then 6.
    LevelRunScene s("  B  o  $            F\n" + std::string(24, '#'), WithCoins(3));
    EXPECT_EQ(s.Get<TextLabel>("CoinLabel").text, "3") << "shown from the store at start";
    struct Step {
        float total, tally;
    } steps[] = {{4, 1}, {9, 6}};
    for (const Step& step : steps) {
        float before = s.Wallet().CoinScore;
        // Stops in the very frame the total changes. No frame may be run before the checks below,
        // or they would no longer prove that store and label keep up at once.
        ASSERT_TRUE(s.RunUntil([&] { return s.Wallet().CoinScore != before; }, 300));
        EXPECT_EQ(s.Wallet().CoinScore, step.total);
        EXPECT_EQ(s.Wallet().CoinScoreForTheLevel, step.tally);
        // This counts value, not pickups: after the piggy coin it is 6, not 2.
        EXPECT_EQ(s.Wallet().CoinsCollected, step.tally);
        EXPECT_EQ(s.Store().GetFloat("Coins"), step.total) << "in the same frame";
        // The cast drops the decimals that std::to_string would add to a float, as in "4.000000".
        EXPECT_EQ(s.Get<TextLabel>("CoinLabel").text, std::to_string(static_cast<int>(step.total)));
    }
    EXPECT_EQ(s.GetScene().FindTagged("Coin").size(), 0u) << "the coin is gone";
    EXPECT_EQ(s.Get<AudioSource>("CoinSound").AudiblePlays(), 2);
}

TEST(BallCollidesWithCoin, TheFlagPaysFiveOnce) {
    LevelRunScene s("  B       F\n" + std::string(12, '#'));
    ASSERT_TRUE(s.RunUntil([&] { return s.Death().LevelComplete; }, 600));
    // The extra frame keeps the check from depending on whether the wallet is paid before or after
    // LevelComplete is set.
    s.Frames(1);
    EXPECT_EQ(s.Wallet().CoinScore, 5);
    // Three units back and two seconds of rolling bring the ball to the flag a second time.
    s.BallObject().SetPosition(s.BallObject().Position() - Vec3{3, 0, 0});
    s.Frames(120);
    EXPECT_EQ(s.Wallet().CoinScore, 5) << "a second touch adds nothing";
    EXPECT_EQ(s.Wallet().CoinScoreForTheLevel, 5);
    EXPECT_EQ(s.Store().GetFloat("Coins"), 5);
}

TEST(BallCollidesWithCoin, CoinsOutliveARestartWhileTheTallyStartsAgain) {
    // Ten coins of 1 lie before a spike that ends the run, so each run earns exactly 10. The
    // second run makes the total 20, while the tally reads 10 because it started from 0.
    const std::string level = "  B  oooooooooo      ^           F\n" + std::string(36, '#');
    LevelRunScene s(level);
    ASSERT_TRUE(s.RunUntilDead());
    EXPECT_EQ(s.Wallet().CoinScore, 10);
    s.Press("RestartButton");
    EXPECT_EQ(s.Wallet().CoinScore, 10);
    EXPECT_EQ(s.Wallet().CoinScoreForTheLevel, 0);
    EXPECT_EQ(s.GetScene().FindTagged("Coin").size(), 10u) << "the coins are back";
    ASSERT_TRUE(s.RunUntilDead());
    EXPECT_EQ(s.Wallet().CoinScore, 20);
    EXPECT_EQ(s.Wallet().CoinScoreForTheLevel, 10);
}

TEST(BallCollidesWithCoin, AContinueLowersTheTotalAndKeepsTheTally) {
    // Six piggy coins give 6 * 5 = 30, and the continue takes 25, leaving 5. The tally stays at 30
    // because it records what was earned, not what is left.
    LevelRunScene s("  B  $$$$$$      ^             F\n" + std::string(34, '#'));
    ASSERT_TRUE(s.RunUntilDead());
    ASSERT_EQ(s.Wallet().CoinScore, 30);
    s.Press("ContinueButton");
    EXPECT_EQ(s.Wallet().CoinScore, 5);
    EXPECT_EQ(s.Wallet().CoinScoreForTheLevel, 30);
    EXPECT_EQ(s.Store().GetFloat("Coins"), 5);
}

// The command line and input scripts: good ones parse, bad ones give one clear line.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "app/InputScript.h"
#include "app/Options.h"

namespace {
// Puts a program name in front, as a real argv has, so the parser finds the first argument at
// index 1. The pointers lead into args, which is taken by value and outlives the call.
std::optional<Options> Parse(std::vector<std::string> args, std::string& error) {
    std::vector<char*> argv{const_cast<char*>("ballgame")};
    for (auto& a : args) argv.push_back(a.data());
    return ParseOptions(static_cast<int>(argv.size()), argv.data(), error);
}
}  // namespace

TEST(CommandLine, ParsesTheHeadlessRunnersArguments) {
    std::string error;
    // --set-int appears twice, with another option between, to show that repeats add up in the
    // order given instead of replacing each other.
    auto o = Parse(
        {"--headless", "--scene",   "2",       "--frames",      "7200",         "--store",
         "s.json",     "--set-int", "Level=3", "--set-float",   "Coins=60",     "--set-int",
         "Sfx=1",      "--input",   "in.txt",  "--print-store", "--dump-scene", "--screenshot",
         "10:a.png",   "--size",    "1600x720"},
        error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->scene, "2");
    EXPECT_EQ(o->frames, 7200);
    EXPECT_EQ(o->setInts, (std::vector<std::pair<std::string, int>>{{"Level", 3}, {"Sfx", 1}}));
    // 60 has an exact float form, so plain equality is enough.
    EXPECT_EQ(o->setFloats.front().second, 60.0f);
    EXPECT_TRUE(o->printStore && o->dumpScene);
    // An assertion that stops the test, because the next line indexes the list.
    ASSERT_EQ(o->screenshots.size(), 1u);
    EXPECT_EQ(o->screenshots[0].frame, 10);
    EXPECT_EQ(o->width, 1600);
}

TEST(CommandLine, BadArgumentsNameWhatIsWrong) {
    // Each case pairs arguments with a part of the message they must produce, so the wording
    // around that part can change freely.
    struct Case {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--frames", "ten"}, "--frames needs a whole number"},
        {{"--frames", "-1"}, "--frames needs a whole number"},
        {{"--frames"}, "--frames needs a value"},
        {{"--set-int", "Level"}, "--set-int needs KEY=VALUE"},
        {{"--set-int", "Level=2.5"}, "not a 32-bit whole number"},
        {{"--set-int", "Level=99999999999"}, "not a 32-bit whole number"},
        {{"--set-float", "Coins=lots"}, "is not a number"},
        {{"--screenshot", "a.png"}, "--screenshot needs FRAME:FILE.png"},
        {{"--size", "10x10"}, "--size needs WIDTHxHEIGHT"},
        {{"--digest", "0"}, "--digest needs a whole number of frames above 0"},
        {{"--fly"}, "unknown argument '--fly'"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Parse(c.args, error)) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
}

TEST(InputScript, ReadsPressesByFrameAndSkipsComments) {
    std::string error;
    // The text mixes a blank line, an indented line and a trailing comment with the presses. Its
    // first line is a comment as far as presses go, yet Level() reads the 4 from it.
    auto s = InputScript::Parse(
        "# level 4\n\n10 press Jump\n10 press PauseButton  # both at once\n"
        "  25 press MakePaymentToContinue\n",
        "x.txt", error);
    ASSERT_TRUE(s) << error;
    EXPECT_EQ(s->PressesAt(10), (std::vector<std::string>{"Jump", "PauseButton"}));
    EXPECT_EQ(s->PressesAt(25), (std::vector<std::string>{"MakePaymentToContinue"}));
    // A frame without presses gives an empty list, not an error.
    EXPECT_TRUE(s->PressesAt(11).empty());
    EXPECT_EQ(s->LastFrame(), 25);
    EXPECT_EQ(s->Level(), 4);
    EXPECT_FALSE(s->OpenedAfter()) << "no header: the shortest way in";
}

TEST(InputScript, TheOpeningHeaderSaysHowLongTheMenusWereOpen) {
    struct Case {
        const char* header;
        std::optional<long> openedAfter;
    } cases[] = {
        {"# opened after 143 frames", 143},
        {"# opened after 0 frames", 0},
        {"# opened after 143", std::nullopt},  // no unit: just a comment
        {"# opened after -5 frames", std::nullopt},
        {"# found when opened after 12 frames", std::nullopt},
    };
    // Headers that do not match still have to parse: a malformed one counts as an ordinary comment
    // and only leaves OpenedAfter without a value.
    for (const Case& c : cases) {
        std::string error;
        auto s = InputScript::Parse(std::string("# level 11\n") + c.header + "\n10 press Jump\n",
                                    "x.txt", error);
        ASSERT_TRUE(s) << error;
        EXPECT_EQ(s->OpenedAfter(), c.openedAfter) << c.header;
    }
}

TEST(InputScript, BadLinesNameTheFileAndLine) {
    // In turn: an unknown verb, a frame that is no number, a missing name, a negative frame and
    // one word too many.
    for (const char* bad :
         {"10 jump Jump", "x press Jump", "10 press", "-3 press Jump", "5 press A B"}) {
        std::string error;
        EXPECT_FALSE(
            InputScript::Parse(std::string("1 press Jump\n") + bad + "\n", "in.txt", error))
            << bad;
        EXPECT_NE(error.find("in.txt:2:"), std::string::npos) << error;
    }
}

TEST(HeadlessRun, BootSceneOpensHomeAndBadArgumentsExitWithTwo) {
    std::string store = ::testing::TempDir() + "headless-boot.json";
    // A store left by an earlier test run would otherwise be loaded, so the file is removed first.
    std::remove(store.c_str());
    std::string cmd = std::string(BALLGAME_BINARY) +
                      " --headless --frames 10 --print-store --store " + store + " > " + store +
                      ".out";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream out(store + ".out");
    std::string first;
    std::getline(out, first);
    EXPECT_EQ(first.front(), '{') << first;
    int status =
        std::system((std::string(BALLGAME_BINARY) + " --headless --frames x 2>/dev/null").c_str());
    // system returns a wait status, not the exit code itself, so the code has to be extracted
    // before it is compared with 2.
    EXPECT_EQ(WEXITSTATUS(status), 2);
}

TEST(HeadlessRun, RefusesAnOversizedScriptAndReportsAScreenshotTheRunNeverReached) {
    std::string big = ::testing::TempDir() + "headless-big.txt";
    {
        // The inner scope closes the stream, so the whole file is on disk before Read opens it.
        std::ofstream out(big);
        // With its newline each line is 1024 bytes, and the loop's <= writes one more than fills
        // the limit: for 4 MiB that is 4097 lines, 1024 bytes too many.
        std::string line(1023, '#');
        for (std::size_t i = 0; i <= InputScript::kMaxBytes / 1024; ++i) out << line << '\n';
    }
    std::string error;
    EXPECT_FALSE(InputScript::Read(big, error));
    EXPECT_NE(error.find("longer than 4 MiB"), std::string::npos) << error;
    std::string run = std::string(BALLGAME_BINARY) +
                      " --headless --frames 5 --screenshot 100:" + ::testing::TempDir() +
                      "never.png 2>/dev/null";
    // Frame 100 lies beyond a run of 5 frames. The arguments themselves are well formed, so the
    // code is 1, not the 2 of a bad command line.
    EXPECT_EQ(WEXITSTATUS(std::system(run.c_str())), 1) << "a screenshot past the run is a failure";
}

TEST(HeadlessRun, DigestsAreTheSameFromRunToRunAndFollowTheState) {
    // Plays the recorded first level in a new process and returns its digest lines in order. Each
    // call overwrites the same output file, so the lines are read before the next call starts.
    auto digests = [](const std::string& extra) {
        std::string out = ::testing::TempDir() + "digests.out";
        std::string cmd = std::string(BALLGAME_BINARY) +
                          " --replay " BALLGAME_TEST_DIR
                          "/../content/replays/level01.txt --digest 300" +
                          extra + " > " + out;
        EXPECT_EQ(std::system(cmd.c_str()), 0);
        std::ifstream in(out);
        std::vector<std::string> lines;
        // Keeps only lines that begin with "digest ", so other output of the run does not count.
        for (std::string line; std::getline(in, line);)
            if (line.rfind("digest ", 0) == 0) lines.push_back(line);
        return lines;
    };
    // The two initialisers run from left to right, so the processes never write the shared output
    // file at the same time.
    std::vector<std::string> first = digests(""), second = digests("");
    // 1912 frames hold six full groups of 300, the last ending at frame 1799; the 112 frames left
    // over give no digest. Stopping here on a wrong count also protects the indexing below.
    ASSERT_EQ(first.size(), 6u) << "frames 299, 599, ... of level 1's 1912";
    EXPECT_EQ(first, second);
    // Frames count from 0, so the first 300 end at 299. This prefix is 11 characters long, which
    // leaves the digest itself to start at position 11.
    EXPECT_EQ(first[0].substr(0, 11), "digest 299 ");
    EXPECT_EQ(first[0].size(), 11u + 16u) << "sixteen hex digits: " << first[0];
    for (std::size_t i = 1; i < first.size(); ++i)
        EXPECT_NE(first[i].substr(11), first[i - 1].substr(11)) << "the ball moved on";
}

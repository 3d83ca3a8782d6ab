// The saved state: typed reads and writes, the file round trip, saving only what changed, damaged
// files reported and copied aside with their good entries kept, and
// writes that fail without harming the old file.

#include <gtest/gtest.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <sstream>

#include "engine/store/KeyValueStore.h"

namespace fs = std::filesystem;

namespace {
// Binary mode keeps the bytes as they are on disk, so comparisons cover them exactly. A file that
// cannot be opened reads as empty text.
std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The temporary stream is closed at the end of the statement, so the text is in the file before
// the next line runs. Earlier contents are replaced.
void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
}

// Collects what the store says on standard error while it lives.
class CapturedErrors {
  public:
    CapturedErrors() : old_(std::cerr.rdbuf(text_.rdbuf())) {}
    // Puts the old buffer back before text_ is destroyed, as a destructor's body runs ahead of its
    // members' destruction; otherwise std::cerr would be left writing to a dead buffer.
    ~CapturedErrors() { std::cerr.rdbuf(old_); }
    std::string Text() const { return text_.str(); }

  private:
    // Has to be declared before old_: members are initialised in this order, and old_ is set by
    // handing this stream's buffer to std::cerr.
    std::ostringstream text_;
    std::streambuf* old_;
};

class KeyValueStoreTest : public testing::Test {
  protected:
    // Each test gets a folder with a random number in its name, so that runs side by side do not
    // share files. The save file itself is not made here, so a store on file_ starts without one.
    void SetUp() override {
        std::random_device random;
        dir_ = fs::temp_directory_path() / ("kvstore-test-" + std::to_string(random()));
        fs::create_directories(dir_);
        file_ = dir_ / "save.json";
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Matches by prefix because the store picks the rest of the name. Directory order is
    // unspecified, so callers should count the copies or treat them alike, not rely on which comes
    // first.
    std::vector<fs::path> BadCopies() const {
        std::vector<fs::path> copies;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            if (entry.path().filename().string().starts_with("save.json.bad-")) {
                copies.push_back(entry.path());
            }
        }
        return copies;
    }

    fs::path dir_;
    fs::path file_;
};

TEST_F(KeyValueStoreTest, ValuesComeBackExactlyFromTheFile) {
    const std::vector<std::pair<std::string, int>> ints = {
        {"Level", 3}, {"Zero", 0}, {"Negative", -7}, {"Min", INT_MIN}, {"Max", INT_MAX}};
    const std::vector<std::pair<std::string, float>> floats = {
        {"Tenth", 0.1f},
        {"TwoPow24", 16777216.0f},
        {"Loss", -25.5f},
        {"NegativeZero", -0.0f},
        {"Third", 1.0f / 3.0f},
        {"Largest", FLT_MAX},
        {"Tiniest", FLT_TRUE_MIN},
        // The one float whose shortest decimal, read as a double first, rounds to its neighbour.
        {"Awkward", std::bit_cast<float>(std::uint32_t{0x15ae43fd})},
    };
    KeyValueStore store(file_);
    for (const auto& [key, value] : ints) store.SetInt(key, value);
    for (const auto& [key, value] : floats) store.SetFloat(key, value);
    ASSERT_TRUE(store.Save());

    KeyValueStore loaded(file_);
    ASSERT_TRUE(loaded.Load());
    EXPECT_FALSE(loaded.Dirty());
    EXPECT_EQ(loaded.ToJson(), store.ToJson());
    // The default of 99 is none of the saved values, so a key that went missing could not pass for
    // a stored one.
    for (const auto& [key, value] : ints) EXPECT_EQ(loaded.GetInt(key, 99), value) << key;
    for (const auto& [key, value] : floats) {
        // Compares bit patterns because -0.0 == 0.0 is true, and a plain comparison would not
        // notice a lost sign.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(loaded.GetFloat(key, 99)),
                  std::bit_cast<std::uint32_t>(value))
            << key;
    }
    // Readable by people and by any JSON reader.
    std::string text = ReadText(file_);
    EXPECT_NE(text.find("\"Tenth\": 0.1"), std::string::npos) << text;
    auto doc = nlohmann::json::parse(text);
    EXPECT_EQ(doc["version"], 1);
    EXPECT_EQ(doc["ints"]["Level"], 3);
    // -25.5 is exact in binary, so the double from the JSON parser can be compared without a
    // tolerance.
    EXPECT_EQ(doc["floats"]["Loss"], -25.5);
}

TEST_F(KeyValueStoreTest, MissingKeysReadAsTheDefaultAndOtherTypesAsTheirExactValue) {
    KeyValueStore store;
    store.SetInt("Level", 4);
    store.SetFloat("Coins", 12);
    store.SetFloat("Half", 2.5f);
    // This is 16777217, the first positive whole number a float cannot hold. It would round to
    // 16777216, so the float read gives the caller's default instead of a value that is one off.
    store.SetInt("Huge", (1 << 24) + 1);
    struct Case {
        const char* key;
        int intDefault;
        float floatDefault;
        int expectedInt;
        float expectedFloat;
    };
    const Case cases[] = {
        {"Level", 0, 0, 4, 4},               // an int read as a float: its value, exactly
        {"Coins", 0, 0, 12, 12},             // and a whole float read as an int
        {"Half", 7, 0, 7, 2.5f},             // not whole: the caller's default, not 0
        {"Huge", 0, -1, (1 << 24) + 1, -1},  // beyond what a float holds exactly
        {"Deaths", -1, 3.5f, -1, 3.5f},      // missing
        {"level", 0, 0, 0, 0},               // keys are case-sensitive
    };
    for (const Case& c : cases) {
        EXPECT_EQ(store.GetInt(c.key, c.intDefault), c.expectedInt) << c.key;
        EXPECT_EQ(store.GetFloat(c.key, c.floatDefault), c.expectedFloat) << c.key;
    }
    EXPECT_TRUE(store.HasKey("Coins"));
    EXPECT_FALSE(store.HasKey("Deaths"));
    // Ints and floats come out together, sorted by key, and a whole float prints without a
    // fraction: Coins shows as 12 though it was written as a float.
    EXPECT_EQ(store.ToJson(), R"({"Coins": 12, "Half": 2.5, "Huge": 16777217, "Level": 4})");
    EXPECT_EQ(KeyValueStore().ToJson(), "{}");

    // The last write decides a key's type.
    store.SetFloat("Level", 1.5f);
    // The earlier int 4 is gone and 1.5 is not whole, so the int read falls back to its default,
    // which is 0 when the caller gives none.
    EXPECT_EQ(store.GetInt("Level"), 0);
    EXPECT_EQ(store.GetFloat("Level"), 1.5f);
}

// Keys read often are found again quickly; a key written anew in the same buffer, a store loaded
// again or a copied store must still find each key's own value.
TEST_F(KeyValueStoreTest, KeysInAReusedBufferAndReloadedStoresReadTheirOwnValues) {
    KeyValueStore store(file_);
    char key[8] = "Level1";
    store.SetInt(key, 1);
    // Changes the digit while the address stays the same, so a lookup that remembered keys by
    // address alone would write over the entry of Level1.
    key[5] = '2';
    store.SetInt(key, 2);
    EXPECT_EQ(store.GetInt("Level1"), 1);
    EXPECT_EQ(store.GetInt(key), 2) << "same buffer, other text";
    key[5] = '1';
    EXPECT_EQ(store.GetInt(key), 1);
    // Copied after several lookups, so anything the original remembers about its entries must not
    // lead the copy back to them.
    KeyValueStore copy = store;
    copy.SetInt("Level1", 10);
    EXPECT_EQ(store.GetInt(key), 1) << "the copy has entries of its own";
    ASSERT_TRUE(store.Save());
    // This 5 is never saved. Load has to discard it and bring back the 1 from the file, even
    // though the key was looked up before.
    store.SetInt("Level1", 5);
    ASSERT_TRUE(store.Load());
    EXPECT_EQ(store.GetInt(key), 1) << "read from the file again";
}

TEST_F(KeyValueStoreTest, SavesOnlyWhenSomethingChanged) {
    KeyValueStore store(file_);
    EXPECT_FALSE(store.Dirty());
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(fs::exists(file_)) << "nothing written, nothing to save";

    store.SetInt("Level", 3);
    store.SetFloat("Coins", 5);
    EXPECT_TRUE(store.Dirty());
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(store.Dirty());

    // Writing the values the store already holds, as the game does every frame, changes nothing.
    store.SetInt("Level", 3);
    store.SetFloat("Coins", 5);
    EXPECT_FALSE(store.Dirty());
    // Changes the file without the store's knowledge, as a marker: if the next Save wrote
    // anything, this text would be gone. Save still returns true when there is nothing to write.
    WriteText(file_, "untouched");
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(ReadText(file_), "untouched");

    store.SetFloat("Coins", 6);
    // One changed value is enough to have the whole file written again, replacing the marker with
    // text that loads.
    ASSERT_TRUE(store.Save());
    KeyValueStore loaded(file_);
    ASSERT_TRUE(loaded.Load());
    EXPECT_EQ(loaded.GetFloat("Coins"), 6);
}

TEST_F(KeyValueStoreTest, ADamagedFileIsReportedCopiedAsideAndReadAsFarAsItGoes) {
    struct Case {
        const char* name;
        const char* contents;
        const char* kept;     // the store's entries after the load
        const char* message;  // a part of what standard error says
    };
    // A fault costs only what it touches: text cut off inside the floats keeps the ints read
    // before it, a bad value drops its own entry, and a key in both sections keeps the one that
    // came first, here the int 3 and not the float 2.5.
    const Case cases[] = {
        {"truncated", R"({"version": 1, "ints": {"Level": 3, "Sfx": 1}, "floats": {"Coi)",
         R"({"Level": 3, "Sfx": 1})", "not valid JSON"},
        {"not an object", "[1, 2, 3]", "{}", "an array where an object belongs"},
        {"empty file", "", "{}", "empty"},
        {"string value",
         R"({"version": 1, "ints": {"Level": "3", "Sfx": 1}, "floats": {"Coins": 12.5}})",
         R"({"Coins": 12.5, "Sfx": 1})", R"(dropped int "Level": it is a string)"},
        {"fraction in ints", R"({"version": 1, "ints": {"Level": 3.5}, "floats": {"Coins": 12}})",
         R"({"Coins": 12})", R"(dropped int "Level": it is 3.5, not a whole number)"},
        {"out of range",
         R"({"version": 1, "ints": {"Level": 4294967296}, "floats": {"Coins": 1e39, "Deaths": 2}})",
         R"({"Deaths": 2})", R"(dropped float "Coins": 1e39 is beyond the float range)"},
        {"nested value", R"({"version": 1, "ints": {"Level": {"x": [1, {"y": 2}]}, "Sfx": 1}})",
         R"({"Sfx": 1})", R"(dropped int "Level": it is an object)"},
        {"key twice", R"({"version": 1, "ints": {"Level": 3}, "floats": {"Level": 2.5}})",
         R"({"Level": 3})", R"(dropped float "Level": the key appears more than once)"},
        {"section not an object", R"({"version": 1, "ints": [3], "floats": {"Coins": 2}})",
         R"({"Coins": 2})", R"("ints" is an array, not an object)"},
        {"unknown entry", R"({"version": 1, "extra": {"a": [1]}, "ints": {"Level": 3}})",
         R"({"Level": 3})", R"(unknown entry "extra")"},
        {"no version", R"({"ints": {"Level": 3}})", R"({"Level": 3})", R"(no "version")"},
        {"other version", R"({"version": 2, "ints": {"Level": 3}})", R"({"Level": 3})",
         R"("version" is 2, not 1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder, so copies from the case before have to go, or the count of
        // one below would be wrong.
        for (const fs::path& copy : BadCopies()) fs::remove(copy);
        WriteText(file_, c.contents);

        KeyValueStore store(file_);
        CapturedErrors errors;
        // False means that the file was not sound, not that the store is unusable: the entries
        // that could be read are in it.
        EXPECT_FALSE(store.Load());
        EXPECT_NE(errors.Text().find(file_.string()), std::string::npos) << errors.Text();
        EXPECT_NE(errors.Text().find(c.message), std::string::npos) << errors.Text();
        EXPECT_EQ(store.ToJson(), c.kept);
        std::vector<fs::path> copies = BadCopies();
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadText(copies[0]), c.contents);

        // The next save replaces the damaged file with a good one holding what was kept.
        EXPECT_TRUE(store.Dirty());
        ASSERT_TRUE(store.Save());
        KeyValueStore reloaded(file_);
        EXPECT_TRUE(reloaded.Load());
        EXPECT_EQ(reloaded.ToJson(), c.kept);
    }
}

TEST_F(KeyValueStoreTest, AnEarlierCopyOfADamagedFileIsNeverOverwritten) {
    WriteText(file_, "{broken");
    CapturedErrors errors;
    // Nothing is saved between the runs, so the damaged file stays where it is and each load
    // copies it under a new name, even though an equal copy exists: three loads leave three
    // copies.
    for (int run = 0; run < 3; ++run) {
        KeyValueStore store(file_);
        EXPECT_FALSE(store.Load());
    }
    std::vector<fs::path> copies = BadCopies();
    ASSERT_EQ(copies.size(), 3u);
    for (const fs::path& copy : copies) EXPECT_EQ(ReadText(copy), "{broken");
}

TEST_F(KeyValueStoreTest, AFileThatCannotBeReadIsNeitherLostNorOverwritten) {
    fs::create_directories(file_ / "inside");  // a folder where the file belongs
    KeyValueStore store(file_);
    CapturedErrors errors;
    EXPECT_FALSE(store.Load());
    EXPECT_NE(errors.Text().find("cannot be read"), std::string::npos) << errors.Text();
    // Gives the store a change to save, so that the refusal below comes from the unreadable file
    // and not from a lack of work.
    store.SetInt("Level", 2);
    EXPECT_FALSE(store.Save());
    EXPECT_NE(errors.Text().find("not saving over"), std::string::npos) << errors.Text();
    EXPECT_TRUE(fs::exists(file_ / "inside"));
    EXPECT_EQ(store.GetInt("Level"), 2) << "the store goes on in memory";
}

TEST_F(KeyValueStoreTest, AFailedWriteLeavesTheOldFileWhole) {
    KeyValueStore store(file_);
    store.SetInt("Level", 3);
    ASSERT_TRUE(store.Save());
    std::string before = ReadText(file_);

    // This process's new file cannot be made.
    const fs::path blocked = dir_ / ("save.json.tmp." + std::to_string(::getpid()));
    fs::create_directories(blocked);
    store.SetInt("Level", 4);
    CapturedErrors errors;
    EXPECT_FALSE(store.Save());
    EXPECT_NE(errors.Text().find("could not save"), std::string::npos) << errors.Text();
    EXPECT_EQ(ReadText(file_), before);
    // A failed save keeps the change pending, so a later Save tries again, as it does below once
    // the folder is gone.
    EXPECT_TRUE(store.Dirty());

    fs::remove(blocked);
    EXPECT_TRUE(store.Save());
    KeyValueStore loaded(file_);
    ASSERT_TRUE(loaded.Load());
    EXPECT_EQ(loaded.GetInt("Level"), 4);
}

TEST_F(KeyValueStoreTest, SavingCreatesTheFolder) {
    fs::path file = dir_ / "not" / "yet" / "save.json";
    KeyValueStore store(file);
    EXPECT_TRUE(store.Load()) << "no file yet is a fresh start";
    store.SetFloat("Coins", 1);
    // Only dir_ exists at this point, so the save has to make both levels below it before it can
    // write.
    ASSERT_TRUE(store.Save());
    KeyValueStore loaded(file);
    ASSERT_TRUE(loaded.Load());
    EXPECT_EQ(loaded.GetFloat("Coins"), 1);
    auto files =
        std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator());
    EXPECT_EQ(files, 1) << "no temporary file left behind";
}

TEST_F(KeyValueStoreTest, AMemoryStoreHasNoFile) {
    KeyValueStore store;
    store.SetInt("Level", 5);
    EXPECT_TRUE(store.Save());
    // With no file to read, Load reports success and leaves the entries alone, so Level is still 5
    // afterwards and not cleared.
    EXPECT_TRUE(store.Load());
    EXPECT_TRUE(store.File().empty());
    EXPECT_EQ(store.GetInt("Level"), 5);
}

TEST_F(KeyValueStoreTest, DefaultPathFollowsTheEnvironment) {
    struct Case {
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    // An absolute XDG_DATA_HOME wins. An empty or relative one is passed over for .local/share
    // under HOME, and with neither variable set the file goes into the working directory under a
    // name of its own.
    const Case cases[] = {
        {"/data", "/home/p", "/data/ballgame/save.json"},
        {"", "/home/p", "/home/p/.local/share/ballgame/save.json"},
        {"relative", "/home/p", "/home/p/.local/share/ballgame/save.json"},
        {nullptr, nullptr, "./ballgame-save.json"},
    };
    // Copies the text, because the pointer from getenv may not survive a later setenv. An empty
    // optional keeps an unset variable apart from an empty one, so each can be put back as it was.
    auto saved = [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        return value ? std::optional<std::string>(value) : std::nullopt;
    };
    auto put = [](const char* name, const char* value) {
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    };
    std::optional<std::string> xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
    for (const Case& c : cases) {
        put("XDG_DATA_HOME", c.xdg);
        put("HOME", c.home);
        // EXPECT and not ASSERT: a fatal failure would return from the test here and skip
        // restoring the environment below.
        EXPECT_EQ(KeyValueStore::DefaultPath(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
    // The environment belongs to the whole process, so without this later tests would run with
    // both variables unset, as the last case leaves them.
    put("XDG_DATA_HOME", xdg ? xdg->c_str() : nullptr);
    put("HOME", home ? home->c_str() : nullptr);
}
}  // namespace

TEST_F(KeyValueStoreTest, AKeyInTheOtherSectionKeepsItsValueOrTheFileIsCopiedAside) {
    // Coins written as an int (an older or hand-edited file) are the player's coins.
    WriteText(file_, R"({"version": 1, "ints": {"Coins": 99}, "floats": {"Level": 2.5}})");
    KeyValueStore store(file_);
    // A value in the other section is not damage in itself, so the load succeeds; whether it can
    // be used is settled when it is read with a type.
    ASSERT_TRUE(store.Load());
    EXPECT_EQ(store.GetFloat("Coins"), 99.0f);
    // Reads the int 99 as a float and writes 100 back as one, so the sum has to start from the
    // player's coins and not from the default of 0.
    store.SetFloat("Coins", store.GetFloat("Coins") + 1);
    CapturedErrors errors;
    EXPECT_EQ(store.GetInt("Level"), 0) << "2.5 is no level";
    // The same read again, to show that a repeated failure, which a game could cause every frame,
    // adds no second message.
    EXPECT_EQ(store.GetInt("Level"), 0);
    std::string said = errors.Text();
    // The search that follows starts one character past the first match, so it finds any further
    // mention of the key.
    EXPECT_NE(said.find("\"Level\""), std::string::npos) << said;
    EXPECT_EQ(said.find("\"Level\"", said.find("\"Level\"") + 1), std::string::npos)
        << "reported once";
    ASSERT_TRUE(store.Save());
    // Saving replaces the file, and the copy keeps the text in which Level was still 2.5.
    ASSERT_EQ(BadCopies().size(), 1u) << "the file it could not read exactly is kept";
    KeyValueStore reloaded(file_);
    ASSERT_TRUE(reloaded.Load());
    EXPECT_EQ(reloaded.GetFloat("Coins"), 100.0f);
    for (const auto& entry : fs::directory_iterator(dir_))
        EXPECT_EQ(entry.path().string().find(".tmp"), std::string::npos) << "no temp file left";
}

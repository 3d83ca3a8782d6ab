// Content read through a reader other than the file system (as Android reads the app's packed
// assets): every scene and level loads from memory with no content folder on disk.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "app/GameSetup.h"
#include "app/InputScript.h"
#include "engine/content/ContentReader.h"
#include "engine/content/SceneList.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneLoadError.h"
#include "engine/physics/RigidBody.h"
#include "engine/store/KeyValueStore.h"

namespace {
namespace fs = std::filesystem;

// Serves the repo's content files from memory under a root that is on no disk.
class MemoryReader : public ContentReader {
  public:
    explicit MemoryReader(const fs::path& root) {
        for (const auto& entry : fs::recursive_directory_iterator(BALLGAME_SOURCE_CONTENT)) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            files_[(root / fs::relative(entry.path(), BALLGAME_SOURCE_CONTENT)).string()] =
                text.str();
        }
    }
    Result Read(const fs::path& file, std::size_t limit) const override {
        ++reads;
        auto it = files_.find(file.string());
        if (it == files_.end()) return {};
        if (it->second.size() > limit) return {Status::TooLong, {}};
        return {Status::Read, it->second};
    }
    using ContentReader::Read;
    bool Exists(const fs::path& file) const override { return files_.count(file.string()) > 0; }
    // Replaces the first `from` in a file's text with `to`.
    void Edit(const fs::path& file, const std::string& from, const std::string& to) {
        std::string& text = files_.at(file.string());
        auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << file << " has no " << from;
        text.replace(at, from.size(), to);
    }

    mutable int reads = 0;

  private:
    std::map<std::string, std::string> files_;
};

class ContentReaderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto reader = std::make_unique<MemoryReader>(kRoot);
        memory_ = reader.get();
        old_ = ContentFiles::SetReader(std::move(reader));
    }
    void TearDown() override { ContentFiles::SetReader(std::move(old_)); }

    const fs::path kRoot = "packed-content-nowhere-on-disk";
    MemoryReader* memory_ = nullptr;
    std::unique_ptr<ContentReader> old_;
};
}  // namespace

TEST_F(ContentReaderTest, EverySceneAndLevelLoadsFromTheReader) {
    ASSERT_FALSE(fs::exists(kRoot));
    auto engine = CreateGame(kRoot, std::make_unique<KeyValueStore>());
    ASSERT_GT(engine->Scenes().Count(), 30u);
    for (int i = 0; i < static_cast<int>(engine->Scenes().Count()); ++i)
        EXPECT_TRUE(engine->LoadSceneNow(i))
            << engine->Scenes().At(i)->name << ": "
            << (engine->Errors().empty() ? "" : engine->Errors().back());
    EXPECT_GT(memory_->reads, 30);

    std::string error;
    EXPECT_TRUE(InputScript::Read((kRoot / "replays" / "level30.txt").string(), error)) << error;
}

TEST_F(ContentReaderTest, FindsTheContentRootAndNamesAFileTheReaderLacks) {
    EXPECT_TRUE(FindContentRoot(std::nullopt, "x").empty())
        << "only the reader's files count: the content folder on disk is not asked";
    try {
        CreateGame("elsewhere", std::make_unique<KeyValueStore>());
        FAIL() << "a scene list the reader lacks must not load";
    } catch (const SceneLoadError& e) {
        EXPECT_NE(std::string(e.what()).find("elsewhere/scenes.json: cannot be read"),
                  std::string::npos)
            << e.what();
    }
    std::string error;
    EXPECT_FALSE(InputScript::Read((kRoot / "replays" / "level99.txt").string(), error));
    EXPECT_NE(error.find("level99.txt: cannot be read"), std::string::npos) << error;
}

// The legend and the template are parsed once per process; a file whose text changed, or a
// reader put in place with other files, is read anew, and a level opened after shows it.
TEST_F(ContentReaderTest, ALegendOrTemplateThatChangedIsReadAgain) {
    struct Case {
        const char* what;
        const char* file;
        const char* from;
        const char* to;
        std::function<bool(Scene&)> shows;
    } cases[] = {
        {"the legend's coin is tagged anew", "levels/legend.json",
         R"("name": "Coin", "tag": "Coin")", R"("name": "Coin", "tag": "Gem")",
         [](Scene& s) { return !s.FindTagged("Gem").empty() && s.FindTagged("Coin").empty(); }},
        {"the template's ball is heavier", "levels/template.json", R"("mass": 0.9)",
         R"("mass": 2.5)",
         [](Scene& s) {
             for (RigidBody* b : s.ComponentsOf<RigidBody>())
                 if (b->Object().Name() == "Ball") return b->mass == 2.5f;
             return false;
         }},
    };
    for (const Case& c : cases) {
        auto engine = CreateGame(kRoot, std::make_unique<KeyValueStore>());
        ASSERT_TRUE(engine->LoadSceneNow("Level01")) << c.what;
        EXPECT_FALSE(c.shows(*engine->ActiveScene())) << c.what << ": before the edit";
        memory_->Edit(kRoot / c.file, c.from, c.to);
        ASSERT_TRUE(engine->LoadSceneNow("Level01")) << c.what;
        EXPECT_TRUE(c.shows(*engine->ActiveScene())) << c.what << ": after the edit";
        // Another reader with the files as they were: the same paths, the old texts.
        auto fresh = std::make_unique<MemoryReader>(kRoot);
        memory_ = fresh.get();
        ContentFiles::SetReader(std::move(fresh));
        ASSERT_TRUE(engine->LoadSceneNow("Level01")) << c.what;
        EXPECT_FALSE(c.shows(*engine->ActiveScene())) << c.what << ": with the other reader";
    }
}

// A save that fails is shown on screen for a few seconds, and again at each later failure.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/store/KeyValueStore.h"
#include "frontend/DrawList.h"
#include "frontend/SaveNotice.h"

namespace {
// Makes saves fail on purpose and looks for the notice's text among the interface commands it
// draws. Watch passes the store's state and the current time to the notice, and AddTo draws for
// the time it is given, so the test moves through seconds without waiting.
bool Shows(const SaveNotice& notice, double now) {
    DrawList list;
    notice.AddTo(list, {1280, 720}, now);
    for (const DrawCommand& c : list.ui)
        if (c.kind == DrawKind::Text && c.text && *c.text == SaveNotice::kText) return true;
    return false;
}
}  // namespace

TEST(SaveNotice, AppearsAfterAFailedSaveAndGoesAfterItsSeconds) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("save_notice_" + std::to_string(getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "not_a_folder") << "x";
    KeyValueStore store(dir / "not_a_folder" / "save.json");  // its folder is a file: no save
    SaveNotice notice;

    notice.Watch(store, 10);
    EXPECT_FALSE(Shows(notice, 10)) << "nothing failed yet";
    store.SetInt("Level", 3);
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(store.FailedSaves(), 1);
    notice.Watch(store, 11);
    EXPECT_TRUE(Shows(notice, 11));
    EXPECT_TRUE(Shows(notice, 11 + SaveNotice::kSeconds - 0.1));
    EXPECT_FALSE(Shows(notice, 11 + SaveNotice::kSeconds + 0.1));

    EXPECT_FALSE(store.Save());
    // The notice had already gone, so seeing it again depends on Watch noticing the new failure.
    notice.Watch(store, 20);
    EXPECT_TRUE(Shows(notice, 21)) << "a later failure shows it again";
    fs::remove_all(dir);
}

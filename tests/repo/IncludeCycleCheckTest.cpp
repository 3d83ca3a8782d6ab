// scripts/check_include_cycles.py, which run_tests.sh runs on the repo: it fails on folders that
// include each other however far round, names the circle with an include of each step, and lets
// one-way layers, same-folder includes and includes of files outside the tree pass.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {
namespace fs = std::filesystem;

// The script's exit code with its whole output. A status of -1 means it did not exit normally or
// could not be started, which matches neither the 0 nor the 1 the tests expect.
struct CheckRun {
    int status;
    std::string output;
};

// Runs the script through the shell with stderr folded into stdout, so error messages land in the
// same text. If python3 is missing, the shell's own exit code 127 fails the test too.
CheckRun Check(const fs::path& root) {
    std::string cmd = "python3 " BALLGAME_TEST_DIR "/../scripts/check_include_cycles.py " +
                      root.string() + " 2>&1";
    CheckRun r{0, ""};
    FILE* p = popen(cmd.c_str(), "r");
    // A line longer than the buffer arrives in several pieces, and appending them joins it again.
    char buf[512];
    while (p && fgets(buf, sizeof buf, p)) r.output += buf;
    // pclose waits for the script and returns a wait status, not an exit code, so it must be
    // unpacked with the macros. It comes after the reading loop has met the end of the output.
    int status = p ? pclose(p) : -1;
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// A tree of files, each with the includes given.
fs::path MakeTree(const std::vector<std::pair<std::string, std::vector<std::string>>>& files) {
    // The counter keeps trees of one process apart and the process id those of parallel runs:
    // process 500 makes include_cycles_500_1, then include_cycles_500_2.
    static int made = 0;
    fs::path root = fs::temp_directory_path() /
                    ("include_cycles_" + std::to_string(getpid()) + "_" + std::to_string(++made));
    // A process id can come round again, so files left by an earlier run are cleared first.
    fs::remove_all(root);
    for (auto& [file, includes] : files) {
        fs::create_directories((root / file).parent_path());
        std::ofstream out(root / file);
        // An empty list still creates the file. The stream closes at the end of each turn, so the
        // text is on disk before the script reads it.
        for (const std::string& inc : includes) out << "#include \"" << inc << "\"\n";
    }
    return root;
}
}  // namespace

// The circles are of folders, not files: in the first case no file reaches itself, yet a/A.h leads
// to b and b/B.cpp leads back to a. In the last case b includes a, and a/A.h names b/Missing.h;
// counting that absent file would close a circle, so it must be ignored.
TEST(IncludeCycleCheck, FailsOnEveryCircleOfFoldersAndNamesItsSteps) {
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::vector<std::string>>> files;
        bool fails;
        std::vector<std::string> mustSay;
    } cases[] = {
        {"two folders both ways",
         {{"a/A.h", {"b/B.h"}}, {"b/B.h", {}}, {"b/B.cpp", {"a/A.h"}}},
         true,
         {"a -> b -> a", "a/A.h includes \"b/B.h\"", "b/B.cpp includes \"a/A.h\""}},
        {"three folders round",
         {{"x/X.h", {"y/Y.h"}}, {"y/Y.h", {"z/Z.h"}}, {"z/Z.h", {"x/X.h"}}},
         true,
         {"x -> y -> z -> x"}},
        {"nested folders are folders of their own",
         {{"e/core/C.h", {"e/phys/P.h"}}, {"e/phys/P.h", {"e/core/C.h"}}},
         true,
         {"e/core -> e/phys -> e/core"}},
        {"layers that point one way",
         {{"game/G.h", {"engine/E.h", "common/V.h"}},
          {"engine/E.h", {"common/V.h"}},
          {"common/V.h", {}}},
         false,
         {"no include cycle"}},
        {"includes inside a folder and of files that are not in the tree",
         {{"a/A.h", {"a/B.h", "b/Missing.h"}}, {"a/B.h", {"a/A.h"}}, {"b/B.h", {"a/A.h"}}},
         false,
         {"no include cycle"}},
    };
    for (const Case& c : cases) {
        fs::path root = MakeTree(c.files);
        CheckRun r = Check(root);
        EXPECT_EQ(r.status, c.fails ? 1 : 0) << c.what << "\n" << r.output;
        for (const std::string& s : c.mustSay)
            EXPECT_NE(r.output.find(s), std::string::npos) << c.what << ": " << s << "\n"
                                                           << r.output;
        // The checks above are EXPECTs, which go on after a failure, so the tree is removed either
        // way.
        fs::remove_all(root);
    }
}

TEST(IncludeCycleCheck, TheRepoHasNoCircleOfFolders) {
    CheckRun r = Check(BALLGAME_TEST_DIR "/..");
    EXPECT_EQ(r.status, 0) << r.output;
}

/*
 * Reads the shared playtest options one argument at a time. Take moves the caller's index over an
 * option's value, so a loop that then increments it lands on the next argument. Whatever is not a
 * named option goes to AddLevels.
 */
#include "playtest/ToolArgs.h"

#include <algorithm>
#include <thread>

#include "app/GameSetup.h"
#include "playtest/LevelPlans.h"

// hardware_concurrency may return 0 when the count is unknown, hence the floor of one.
ToolArgs::ToolArgs() : threads(std::max(1u, std::thread::hardware_concurrency())) {}

bool ToolArgs::Take(int argc, char** argv, int& i) {
    std::string a = argv[i];
    if (a == "--content" && i + 1 < argc) {
        content = argv[++i];
        return true;
    }
    if (a == "--threads") {
        long n = 0;
        if (!TakeNumber(argc, argv, i, 1, n)) return false;
        threads = static_cast<unsigned>(n);
        return true;
    }
    return AddLevels(a, levels);
}

std::filesystem::path ToolArgs::ContentRoot(const char* argv0) const {
    return FindContentRoot(content, argv0);
}

bool TakeNumber(int argc, char** argv, int& i, long least, long& value) {
    if (i + 1 >= argc) return false;
    const std::string text = argv[i + 1];
    std::size_t used = 0;
    try {
        value = std::stol(text, &used);
    } catch (const std::exception&) {
        return false;
    }
    // stol stops at the first character it cannot use: "12x" reads 12 with two of three characters
    // used, and is refused before i moves.
    if (used != text.size() || value < least) return false;
    ++i;
    return true;
}

#pragma once
// The arguments every playtest tool takes: --content DIR, --threads N and the levels ("all", "N"
// or "N-M"), and a strict reader for the numbers of a tool's own options.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct ToolArgs {
    std::optional<std::string> content;
    unsigned threads = 1;  // all the machine's cores unless given
    std::vector<int> levels;

    ToolArgs();
    // Takes argv[i] (and the value after it, moving i) when it is one of the common arguments;
    // false when it is not, or when its value is bad.
    bool Take(int argc, char** argv, int& i);
    // The content folder, found from --content or beside the tool; empty when there is none.
    std::filesystem::path ContentRoot(const char* argv0) const;
};

// The value after option argv[i] as a whole number of at least `least` (moving i); false when
// there is none or it is not such a number.
bool TakeNumber(int argc, char** argv, int& i, long least, long& value);

template <class Number>
bool TakeNumber(int argc, char** argv, int& i, long least, Number& value) {
    long read = 0;
    if (!TakeNumber(argc, argv, i, least, read)) return false;
    value = static_cast<Number>(read);
    return true;
}

/*
 * Turns the text of an input script into a map from frame number to button names, plus two
 * optional facts taken from its comments. Read fetches the file and hands its text to Parse, which
 * goes line by line and gives up at the first bad one. Players then ask PressesAt for each frame
 * as they reach it.
 */
#include "app/InputScript.h"

#include "engine/content/ContentReader.h"

std::optional<InputScript> InputScript::Read(const std::string& file, std::string& error) {
    // A script is a few kilobytes; anything past the cap is not one (a device, a wrong file) and
    // is refused before it is held in memory.
    ContentReader::Result r = ContentFiles::Reader().Read(file, kMaxBytes);
    if (r.status == ContentReader::Status::Missing) {
        error = file + ": cannot be read";
        return std::nullopt;
    }
    if (r.status == ContentReader::Status::TooLong) {
        error = file + ": longer than " + std::to_string(kMaxBytes / (1024 * 1024)) +
                " MiB; not an input script";
        return std::nullopt;
    }
    const std::string& text = r.text;
    return Parse(text, file, error);
}

std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& label,
                                              std::string& error) {
    InputScript s;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        auto hash = line.find('#');
        if (hash != std::string::npos) {
            std::istringstream comment(line.substr(hash + 1));
            std::string word, after, unit;
            int level;
            long frames;
            // The keyword must be the comment's first word: "# level 12" gives 12, while "# the
            // level 12" is plain text. A later such comment replaces an earlier one.
            if (comment >> word && word == "level" && comment >> level) s.level_ = level;
            // The test above has taken only the first word unless it was "level", so reading goes
            // on right after "opened". A comment that does not fit the whole pattern is ignored,
            // not an error.
            if (word == "opened" && comment >> after && after == "after" && comment >> frames &&
                comment >> unit && unit == "frames" && frames >= 0)
                s.openedAfter_ = frames;
            line = line.substr(0, hash);
        }
        std::istringstream words(line);
        std::string frameText, verb, name, extra;
        if (!(words >> frameText)) continue;
        long frame = -1;
        try {
            std::size_t used = 0;
            // Text that is no number and numbers too big for a long both throw; the length check
            // refuses leftovers such as "12x". All of them end as -1, which the test below
            // rejects.
            frame = std::stol(frameText, &used);
            if (used != frameText.size()) frame = -1;
        } catch (...) {
            frame = -1;
        }
        if (frame < 0 || !(words >> verb) || verb != "press" || !(words >> name) ||
            (words >> extra)) {
            error = label + ":" + std::to_string(number) +
                    ": expected \"FRAME press NAME\", got \"" + line + "\"";
            return std::nullopt;
        }
        // Lines may come in any frame order, and several for one frame add up in the order
        // written.
        s.presses_[frame].push_back(name);
    }
    return s;
}

const std::vector<std::string>& InputScript::PressesAt(long frame) const {
    // A shared empty list lets the method return a reference for a frame without presses and leave
    // the map unchanged.
    static const std::vector<std::string> none;
    auto it = presses_.find(frame);
    return it == presses_.end() ? none : it->second;
}

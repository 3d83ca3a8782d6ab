/*
 * Walks the level text once, line by line, as a small state machine that only moves forward:
 * headers, then grid rows, then definitions. Parse fills a local layout, partly through
 * ParseHeader and ParseDefinition, and returns it once the checks at the end have passed. The
 * pieces keep line numbers and columns, counted from 1 and in bytes, so that later stages can
 * report problems through the same Fail.
 */
#include "engine/content/LevelLayout.h"

#include <algorithm>
#include <sstream>

#include "common/Utf8.h"
#include "engine/core/SceneLoadError.h"

namespace {
std::string Trim(const std::string& s) {
    std::size_t a = s.find_first_not_of(" \t\r");
    // All-blank text leaves here, because npos is no usable start for substr.
    if (a == std::string::npos) return "";
    std::size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

bool IsBlankOrComment(const std::string& line) {
    std::string t = Trim(line);
    return t.empty() || t[0] == '#';
}

// The next whitespace-separated token from `pos`; a quoted part may hold spaces.
bool NextToken(const std::string& line, std::size_t& pos, std::size_t& start, std::string& token) {
    while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t')) ++pos;
    if (pos >= line.size()) return false;
    start = pos;
    bool quoted = false;
    // Quotes only switch whether a blank ends the token, and they stay in it: a="x y" b=1 gives
    // a="x y" and then b=1. An unclosed quote runs to the end of the line.
    while (pos < line.size() && (quoted || (line[pos] != ' ' && line[pos] != '\t'))) {
        if (line[pos] == '"') quoted = !quoted;
        ++pos;
    }
    token = line.substr(start, pos - start);
    return true;
}
}  // namespace

void LevelLayout::Fail(int line, int column, const std::string& what) const {
    throw SceneLoadError(label_ + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " +
                         what);
}

LevelLayout LevelLayout::Parse(const std::string& text, const std::string& label) {
    LevelLayout layout;
    layout.label_ = label;
    enum class Part { Headers, Grid, Definitions } part = Part::Headers;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // getline removes only the \n, so with CRLF endings each grid row would otherwise gain a
        // \r as an extra cell.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (std::size_t bad = FirstBadUtf8(line); bad != std::string::npos)
            layout.Fail(number, static_cast<int>(bad) + 1, "a byte that is not UTF-8 text");
        // This comes before the comment test because inside the grid '#' is a cell and a blank
        // line is a row.
        if (part == Part::Grid) {
            if (Trim(line) == "end") {
                part = Part::Definitions;
                continue;
            }
            if (std::size_t tab = line.find('\t'); tab != std::string::npos)
                layout.Fail(number, static_cast<int>(tab) + 1, "a tab in the grid; use spaces");
            layout.rows_.push_back({line, number});
            // Rows may differ in length; the longest sets the width and At pads the others with
            // spaces.
            layout.width_ = std::max(layout.width_, static_cast<int>(line.size()));
            continue;
        }
        if (IsBlankOrComment(line)) continue;
        if (part == Part::Headers && Trim(line) == "grid:") {
            part = Part::Grid;
            layout.gridLine_ = number;
            continue;
        }
        if (part == Part::Headers)
            layout.ParseHeader(line, number);
        else
            layout.ParseDefinition(line, number);
    }
    if (part == Part::Headers)
        layout.Fail(number + 1, 1, "no \"grid:\" line: the level has no grid");
    if (part == Part::Grid)
        layout.Fail(layout.gridLine_, 1, "the grid that starts here has no \"end\" line");
    if (layout.rows_.empty()) layout.Fail(layout.gridLine_, 1, "the grid is empty");
    return layout;
}

void LevelLayout::ParseHeader(const std::string& line, int number) {
    // The first colon splits, so a value may hold more of them: "name: Act 1: Caves" has the value
    // "Act 1: Caves".
    std::size_t colon = line.find(':');
    std::size_t first = line.find_first_not_of(" \t");
    if (colon == std::string::npos)
        Fail(number, static_cast<int>(first) + 1,
             "expected a header \"key: value\" or \"grid:\", got \"" + Trim(line) + "\"");
    std::string key = Trim(line.substr(0, colon));
    std::string value = Trim(line.substr(colon + 1));
    if (headers_.count(key))
        Fail(number, static_cast<int>(first) + 1, "header '" + key + "' given twice");
    int valueColumn = static_cast<int>(line.find_first_not_of(" \t", colon + 1)) + 1;
    headers_[key] = {value, number, valueColumn};
}

void LevelLayout::ParseDefinition(const std::string& line, int number) {
    // Parse skips blank lines before calling this, so there is a character to find.
    std::size_t first = line.find_first_not_of(" \t");
    if (first + 1 >= line.size() || line[first + 1] != ':')
        Fail(number, static_cast<int>(first) + 1,
             "expected a definition \"X: [Prefab] key=value ...\", got \"" + Trim(line) + "\"");
    Definition d;
    d.symbol = line[first];
    d.line = number;
    std::size_t pos = first + 2, start = 0;
    std::string token;
    while (NextToken(line, pos, start, token)) {
        int column = static_cast<int>(start) + 1;
        if (token[0] == '{') {
            try {
                // Parses from the brace to the end of the line rather than the token alone, since
                // JSON may hold spaces. The object is therefore the last thing in a definition.
                d.extra = nlohmann::json::parse(line.substr(start));
            } catch (const nlohmann::json::exception& e) {
                Fail(number, column, std::string("the JSON here is not valid: ") + e.what());
            }
            if (!d.extra.is_object()) Fail(number, column, "the JSON here must be an object {...}");
            d.extraColumn = column;
            break;
        }
        std::size_t eq = token.find('=');
        if (eq == std::string::npos) {
            // A word without '=' names the prefab only when nothing but the symbol stands before
            // it.
            if (!d.params.empty() || !d.prefab.empty())
                Fail(number, column, "expected key=value, got \"" + token + "\"");
            d.prefab = token;
            d.prefabColumn = column;
            continue;
        }
        if (eq == 0) Fail(number, column, "a parameter needs a name before '='");
        if (eq + 1 == token.size())
            Fail(number, column, "parameter '" + token.substr(0, eq) + "' has no value");
        // Splits at the first '='. For speed=2 at column 4, eq is 5, so the value's column is 4 +
        // 5 + 1 = 10.
        d.params.push_back({token.substr(0, eq), token.substr(eq + 1), number, column,
                            column + static_cast<int>(eq) + 1});
    }
    definitions_.push_back(std::move(d));
}

const LevelLayout::Header* LevelLayout::FindHeader(const std::string& key) const {
    auto it = headers_.find(key);
    return it == headers_.end() ? nullptr : &it->second;
}

char LevelLayout::At(int column, int row) const {
    // Rows are stored top first but numbered from the bottom: of 3 rows, row 0 is rows_[2]. The
    // row must lie within 0 to Height() - 1; only the column may run past the end.
    const std::string& cells = rows_[rows_.size() - 1 - static_cast<std::size_t>(row)].cells;
    return column < static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(column)] : ' ';
}

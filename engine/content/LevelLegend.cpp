/*
 * Turns a legend's JSON into the tables that level building looks things up in: entries by
 * character, prefab objects by name, and short parameter names by prefab. Read and Shared both
 * fetch the text and go through LegendFromText and FromJson to Parse, which hands each character's
 * entry to an EntryReader. Prefabs are stored first, because entries and parameters are then
 * checked against them. Problems in the JSON come out as SceneLoadError, prefixed with the file's
 * label.
 */
#include "engine/content/LevelLegend.h"

#include <set>

#include "engine/content/ContentReader.h"
#include "engine/content/ParsedFiles.h"
#include "engine/core/SceneLoadError.h"

namespace {
using nlohmann::json;

// Checks and converts the JSON of one legend entry. It holds just the message prefix, such as
// "legend.json: legend '#'", so that its helpers can fail without being told where they are.
class EntryReader {
  public:
    EntryReader(const std::string& label, const std::string& symbol)
        : where_(label + ": legend '" + symbol + "'") {}

    [[noreturn]] void Fail(const std::string& what) const {
        throw SceneLoadError(where_ + ": " + what);
    }

    Vec2 ReadVec2(const json& j, const std::string& key) const {
        // The tests run left to right, so the elements are touched only once j is known to be an
        // array of two.
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
            Fail("\"" + key + "\" must be [x, y], got " + j.dump());
        return {j[0].get<float>(), j[1].get<float>()};
    }

    // Also serves as the check for missing keys: callers pass null for an absent one, which is
    // refused here with "got null".
    std::string ReadText(const json& j, const std::string& key) const {
        if (!j.is_string()) Fail("\"" + key + "\" must be a text, got " + j.dump());
        return j.get<std::string>();
    }

    LevelLegend::Binding ReadBinding(const json& j) const {
        // Must come first, because value() throws the JSON library's own error on anything but an
        // object.
        if (!j.is_object()) Fail("each \"bindFirst\" item must be an object");
        LevelLegend::Binding b;
        b.object = ReadText(j.value("object", json()), "bindFirst.object");
        b.type = ReadText(j.value("type", json()), "bindFirst.type");
        b.field = ReadText(j.value("field", json()), "bindFirst.field");
        // Optional: left out, it stays "", which means the placed object itself rather than a
        // component on it.
        if (j.contains("component")) b.component = ReadText(j["component"], "bindFirst.component");
        return b;
    }

    // Works like ReadBinding but takes no "object", since the field belongs to the very object
    // being placed.
    LevelLegend::SelfBinding ReadSelfBinding(const json& j) const {
        if (!j.is_object()) Fail("each \"bindSelf\" item must be an object");
        LevelLegend::SelfBinding b;
        b.type = ReadText(j.value("type", json()), "bindSelf.type");
        b.field = ReadText(j.value("field", json()), "bindSelf.field");
        if (j.contains("component")) b.component = ReadText(j["component"], "bindSelf.component");
        return b;
    }

    LevelLegend::Entry Read(const json& j) const {
        // A key outside this set is an error, so a misspelt "ofset" is reported instead of
        // silently leaving the offset at its default. "comment" is accepted and then not read.
        static const std::set<std::string> kKeys = {"prefab",   "offset", "object",    "merge",
                                                    "resize",   "place",  "bindFirst", "bindSelf",
                                                    "required", "label",  "comment"};
        if (!j.is_object()) Fail("an entry must be an object");
        for (auto& [k, v] : j.items())
            if (!kKeys.count(k)) Fail("unknown key \"" + k + "\"");
        LevelLegend::Entry e;
        if (j.contains("prefab")) e.prefab = ReadText(j["prefab"], "prefab");
        if (j.contains("offset")) e.offset = ReadVec2(j["offset"], "offset");
        if (j.contains("object")) {
            if (!j["object"].is_object()) Fail("\"object\" must be an object");
            e.object = j["object"];
        }
        if (j.contains("merge")) {
            if (!j["merge"].is_boolean()) Fail("\"merge\" must be true or false");
            e.merge = j["merge"].get<bool>();
        }
        // An absent list becomes an empty array, so the loop does nothing. The same holds for the
        // two binding lists below.
        for (auto& r : j.value("resize", json::array())) e.resize.push_back(ReadText(r, "resize"));
        // Resizing passes on the size of a merged rectangle, so without merging there would be no
        // size to give.
        if (!e.resize.empty() && !e.merge)
            Fail("\"resize\" only applies to merged cells (\"merge\": true)");
        if (j.contains("place")) {
            if (!j["place"].is_object()) Fail("\"place\" must be {\"TemplateId\": [dx, dy]}");
            // The JSON object iterates in key order, so the moves are stored sorted by template
            // id, not in the order written.
            for (auto& [id, off] : j["place"].items())
                e.place.emplace_back(id, ReadVec2(off, "place." + id));
        }
        for (auto& b : j.value("bindFirst", json::array())) e.bindFirst.push_back(ReadBinding(b));
        for (auto& b : j.value("bindSelf", json::array())) e.bindSelf.push_back(ReadSelfBinding(b));
        // Left out, the entry keeps Required::Any and the character may be absent from a level.
        if (j.contains("required")) {
            std::string r = ReadText(j["required"], "required");
            if (r == "once")
                e.required = LevelLegend::Required::Once;
            else if (r == "at least once")
                e.required = LevelLegend::Required::AtLeastOnce;
            else
                Fail("\"required\" must be \"once\" or \"at least once\", got \"" + r + "\"");
        }
        if (j.contains("label")) e.label = ReadText(j["label"], "label");
        // An entry has to do something: place a prefab, move template objects, or both.
        if (e.prefab.empty() && e.place.empty()) Fail("an entry needs a \"prefab\" or a \"place\"");
        // A pure marker creates no object, so there would be nothing to merge or to point a field
        // at.
        if (e.prefab.empty() && (e.merge || !e.bindFirst.empty() || !e.bindSelf.empty()))
            Fail("\"merge\", \"bindFirst\" and \"bindSelf\" need a \"prefab\"");
        return e;
    }

  private:
    std::string where_;
};
}  // namespace

namespace {
LevelLegend LegendFromText(const std::filesystem::path& file, const std::string& text) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {  // bad syntax, or a number too big
        throw SceneLoadError(file.string() + ": not valid JSON: " + e.what());
    }
    return LevelLegend::FromJson(doc, file.string());
}
}  // namespace

LevelLegend LevelLegend::Read(const std::filesystem::path& file) {
    return LegendFromText(file,
                          ContentFiles::ReadOrRefuse(file, "the level legend cannot be read"));
}

std::shared_ptr<const LevelLegend> LevelLegend::Shared(const std::filesystem::path& file) {
    static ParsedFiles<LevelLegend> legends;
    // The text is read on every call because it is handed to the cache along with the path. The
    // lambda parses that same text, so the legend it makes cannot differ from the text it is
    // looked up by.
    const std::string text = ContentFiles::ReadOrRefuse(file, "the level legend cannot be read");
    return legends.Get(file.string(), text, [&] { return LegendFromText(file, text); });
}

LevelLegend LevelLegend::FromJson(const json& doc, const std::string& label) {
    // Library exceptions raised while Parse walks the document are turned into SceneLoadError too,
    // so they also carry the label.
    try {
        return Parse(doc, label);
    } catch (const json::exception& e) {
        throw SceneLoadError(label + ": " + e.what());
    }
}

LevelLegend LevelLegend::Parse(const json& doc, const std::string& label) {
    static const std::set<std::string> kKeys = {"legend", "parameters", "prefabs", "comment"};
    if (!doc.is_object()) throw SceneLoadError(label + ": a legend is a JSON object");
    for (auto& [k, v] : doc.items())
        if (!kKeys.count(k)) throw SceneLoadError(label + ": unknown key \"" + k + "\"");
    LevelLegend legend;
    if (doc.contains("prefabs")) {
        if (!doc["prefabs"].is_object())
            throw SceneLoadError(label + ": \"prefabs\" must be an object");
        legend.prefabs_ = doc["prefabs"];
    }
    // Both sections are copied into named variables on purpose: items() refers to the object it is
    // called on, and a temporary from value() would be gone before the loop body ran. A missing
    // section becomes an empty object.
    const json legendEntries = doc.value("legend", json::object());
    const json parameters = doc.value("parameters", json::object());
    for (auto& [symbol, j] : legendEntries.items()) {
        EntryReader reader(label, symbol);
        // size() counts bytes, so a character that takes several in UTF-8 is refused; the grid is
        // read one byte per cell.
        if (symbol.size() != 1 || symbol[0] == ' ' || symbol[0] == '.')
            reader.Fail(
                "a legend key is one character other than ' ' and '.' (they are empty cells)");
        Entry e = reader.Read(j);
        // Markers have no prefab and skip this test.
        if (!e.prefab.empty() && !legend.HasPrefab(e.prefab))
            reader.Fail("prefab '" + e.prefab + "' is not defined under \"prefabs\"");
        legend.entries_[symbol[0]] = std::move(e);
    }
    for (auto& [prefab, names] : parameters.items()) {
        if (!legend.HasPrefab(prefab))
            throw SceneLoadError(label + ": parameters for '" + prefab + "', which is no prefab");
        for (auto& [name, target] : names.items()) {
            // Only the presence of a dot is checked here; LevelParams::Apply later refuses a
            // target with nothing before or after it.
            if (!target.is_string() || target.get<std::string>().find('.') == std::string::npos)
                throw SceneLoadError(label + ": parameter '" + prefab + "." + name +
                                     "' must name a \"Component.field\"");
            legend.aliases_[prefab][name] = target.get<std::string>();
        }
    }
    return legend;
}

// The pointer leads into entries_, so it is valid only as long as this legend lives.
const LevelLegend::Entry* LevelLegend::Find(char symbol) const {
    auto it = entries_.find(symbol);
    return it == entries_.end() ? nullptr : &it->second;
}

const LevelLegend::Entry* LevelLegend::ForPrefab(const std::string& prefab) const {
    // If both '#' and 'G' place Ground, '#' wins because it has the lower character code.
    for (auto& [symbol, e] : entries_)
        if (e.prefab == prefab) return &e;
    return nullptr;
}

// Uses find at both levels so that an unknown name adds nothing to the maps. An unknown prefab and
// an unknown name both give "", which LevelParams::Apply reports as an unknown parameter.
std::string LevelLegend::Alias(const std::string& prefab, const std::string& name) const {
    auto p = aliases_.find(prefab);
    if (p == aliases_.end()) return "";
    auto a = p->second.find(name);
    return a == p->second.end() ? "" : a->second;
}

/*
 * Turns the key=value parameters of a level's definitions into JSON and writes them onto a scene
 * object. Apply drives it: Value splits the text at commas, Scalar gives each piece a type, and
 * the key then decides whether the result becomes an object key or a component field. Cell
 * positions and object ids come from the callbacks in lookups_, while References finds the same
 * marks without resolving them. Errors go to the layout's Fail with the parameter's own line and
 * column.
 */
#include "engine/content/LevelParams.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/content/LevelLegend.h"

namespace {
using nlohmann::json;

// Splits at commas outside quotes; each part keeps its offset in the text.
std::vector<std::pair<std::string, int>> SplitList(const std::string& text) {
    std::vector<std::pair<std::string, int>> parts;
    bool quoted = false;
    std::size_t start = 0;
    // Runs one step past the text so that the last part is closed as well. There is thus at least
    // one part, and a,,b gives an empty one in the middle.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] == '"') quoted = !quoted;
        if (i == text.size() || (text[i] == ',' && !quoted)) {
            parts.emplace_back(text.substr(start, i - start), static_cast<int>(start));
            start = i + 1;
        }
    }
    return parts;
}

bool ParseNumber(const std::string& token, json& out) {
    if (token.empty()) return false;
    const char* begin = token.c_str();
    char* end = nullptr;
    // strtod sets errno on a range error but does not clear it, so an old value would make a good
    // number fail.
    errno = 0;
    double v = std::strtod(begin, &end);
    // The whole token must be used up, so 2m stays text. Overflow such as 1e999 fails, as do inf
    // and nan.
    if (end != begin + token.size() || errno != 0 || !std::isfinite(v)) return false;
    // Whole numbers beyond what a long long holds stay doubles rather than overflow.
    bool integral = token.find_first_of(".eE") == std::string::npos && std::fabs(v) < 9.0e18;
    out = integral ? json(static_cast<long long>(v)) : json(v);
    return true;
}

bool IsNumberPair(const json& j) {
    return j.is_array() && j.size() == 2 && j[0].is_number() && j[1].is_number();
}

// Lays a component's field over the object: an entry of the same type is merged into.
void SetComponentField(json& object, const std::string& type, const std::string& field,
                       const json& value) {
    json& comps = object["components"];
    // Indexing a missing key creates a null, which becomes an empty array here before the search.
    if (!comps.is_array()) comps = json::array();
    for (json& c : comps)
        if (c.is_object() && c.value("type", "") == type) {
            // Only the first component of that type takes the value; later ones of the same type
            // are left alone.
            c[field] = value;
            return;
        }
    comps.push_back({{"type", type}, {field, value}});
}
}  // namespace

void LevelParams::Fail(const LevelLayout::Param& p, const std::string& what, bool atValue) const {
    layout_.Fail(p.line, atValue ? p.valueColumn : p.column, what);
}

void LevelParams::References(const std::string& value, const std::function<void(char)>& each) {
    // Splits as Value does, and a mark is exactly two characters, so "@a" in quotes does not
    // count.
    for (auto& [part, offset] : SplitList(value))
        if (part.size() == 2 && (part[0] == '@' || part[0] == '&')) each(part[1]);
}

json LevelParams::Scalar(const std::string& token, const LevelLayout::Param& p, int column) const {
    if (token.empty())
        layout_.Fail(p.line, column, "an empty value in the list of '" + p.key + "'");
    // Quotes are tested first, so "true" and "5" in quotes remain texts.
    if (token.front() == '"') {
        // A lone quote is both front and back, hence the length test.
        if (token.size() < 2 || token.back() != '"')
            layout_.Fail(p.line, column, "a quoted text is not closed");
        return token.substr(1, token.size() - 2);
    }
    if (token == "true") return true;
    if (token == "false") return false;
    if (token.size() == 2 && token[0] == '@') {
        Vec2 v = lookups_.cellPosition(token[1], p.line, column);
        return json::array({v.x, v.y});
    }
    if (token.size() == 2 && token[0] == '&') return lookups_.objectId(token[1], p.line, column);
    json number;
    if (ParseNumber(token, number)) return number;
    return token;  // a bare word: a name, a colour "#FF8800", a shape
}

json LevelParams::Value(const LevelLayout::Param& p) const {
    auto parts = SplitList(p.value);
    // A single value is not wrapped in a list: 2 gives 2, while 2,0 gives [2,0]. @a alone already
    // gives a pair.
    if (parts.size() == 1) return Scalar(parts[0].first, p, p.valueColumn);
    json list = json::array();
    for (auto& [part, offset] : parts) list.push_back(Scalar(part, p, p.valueColumn + offset));
    return list;
}

void LevelParams::Apply(const LevelLayout::Param& p, const std::string& prefab,
                        json& object) const {
    json v = Value(p);
    const std::string& key = p.key;
    if (key == "name" || key == "id" || key == "tag" || key == "comment") {
        // Values are typed before the key is looked at, so name=5 arrives as a number and is
        // refused; name="5" works.
        if (!v.is_string()) Fail(p, "'" + key + "' takes a text, got " + v.dump(), true);
        object[key] = v;
    } else if (key == "active") {
        if (!v.is_boolean()) Fail(p, "'active' takes true or false, got " + v.dump(), true);
        object[key] = v;
    } else if (key == "position" || key == "offset") {
        if (!IsNumberPair(v)) Fail(p, "'" + key + "' takes x,y (or @X), got " + v.dump(), true);
        if (key == "position") {
            object["position"] = v;
        } else {
            // Adds to the position already there, which must hold numeric x and y: [3,2] with
            // offset=0.5,0 becomes [3.5,2]. Order matters, since a position applied afterwards
            // replaces the sum.
            json& pos = object["position"];
            pos[0] = pos[0].get<double>() + v[0].get<double>();
            pos[1] = pos[1].get<double>() + v[1].get<double>();
        }
    } else if (key == "rotation") {
        // A single number turns about z: 90 becomes [0,0,90].
        if (v.is_number()) v = json::array({0, 0, v});
        if (!v.is_array() || v.size() != 3)
            Fail(p, "'rotation' takes degrees about z, or x,y,z, got " + v.dump(), true);
        object[key] = v;
    } else {
        // A key with a dot is taken as Component.field directly; others go through the legend's
        // short names for this prefab.
        std::string target = key.find('.') != std::string::npos ? key : legend_.Alias(prefab, key);
        if (target.empty())
            Fail(p,
                 "unknown parameter '" + key + "' for prefab '" + prefab +
                     "' (use Component.field, an object key, or a name from the legend's "
                     "\"parameters\")",
                 false);
        std::size_t dot = target.find('.');
        if (dot == 0 || dot + 1 == target.size())
            Fail(p, "'" + key + "' must be Component.field", false);
        std::string type = target.substr(0, dot), field = target.substr(dot + 1);
        // The check is optional; with no callback set, the field is written unchecked.
        if (lookups_.fieldProblem)
            if (std::string problem = lookups_.fieldProblem(type, field); !problem.empty())
                Fail(p, "parameter '" + key + "': " + problem, false);
        SetComponentField(object, type, field, v);
    }
}

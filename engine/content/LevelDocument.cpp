/*
 * Turns a level layout, a grid of characters with headers and definitions, into the JSON of a
 * scene document, and refuses a faulty level with a load error that points at the place.
 * Builder::Run does the work in a fixed order: it collects what each character means and where it
 * stands, checks the grid, places objects, lays parameters over them and assembles the document.
 * The steps share symbols_, keyed by character, and placed_, the objects in reading order; symbols
 * refer to objects by index, so placed_ must keep its order once PlaceObjects is done.
 */
#include "engine/content/LevelDocument.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "common/Utf8.h"
#include "engine/content/CellRects.h"
#include "engine/content/LevelLayout.h"
#include "engine/content/LevelLegend.h"
#include "engine/content/LevelParams.h"
#include "engine/content/SceneList.h"
#include "engine/core/SceneLoadError.h"

namespace {
using nlohmann::json;
using Entry = LevelLegend::Entry;

// A level's name is shown on screen: printable characters and whole UTF-8 sequences only.
constexpr std::size_t kLongestName = 40;

bool PlainText(const std::string& text) {
    if (FirstBadUtf8(text) != std::string::npos) return false;
    return std::none_of(text.begin(), text.end(), [](char c) {
        auto u = static_cast<unsigned char>(c);
        // The cast to unsigned matters: where char is signed, the bytes of an accented letter are
        // negative and would pass for control characters.
        return u < 0x20 || u == 0x7F;
    });
}

// Rows count from the bottom and columns from the left, both from 0.
struct Cell {
    int column, row;
};

// What the level knows of one character. A symbol may exist before its definition is read, or
// without one, because a reference from another character's parameter creates it too.
struct Symbol {
    const Entry* entry = nullptr;  // null for a marker, a cell that only parameters refer to
    // The entry pointer above may point here, into the same Symbol, so a Symbol must not be copied
    // or moved once that is set. The map keeps its elements in place.
    Entry local;                   // a definition's own prefab
    const LevelLayout::Definition* definition = nullptr;
    // Set when a parameter mentions the character; this is what lets a character with no legend
    // entry stand in the grid.
    bool referenced = false;
    std::vector<Cell> cells;           // in reading order
    std::vector<std::size_t> objects;  // indices into the placed objects
};

struct Placed {
    // Position of the object's top-left cell in reading order, the key placed_ is sorted by.
    long readingIndex;
    char symbol;
    json object;
};

bool IsEmpty(char c) {
    return c == ' ' || c == '.';
}

std::string Quoted(char c) {
    return std::string("'") + c + "'";
}

// The object keys of `over` laid over `into`: components of a type already there merge field by
// field, new ones and all children are added (as prefabs combine with their uses).
void LayOver(json& into, const json& over) {
    // Laying {type: Camera, size: 5} over a component {type: Camera, order: 1} leaves one Camera
    // with both fields; where both set a field, the value from over wins.
    for (auto& [k, v] : over.items()) {
        if (k == "components") {
            // Indexing creates a missing key as null, which the next line makes an array.
            json& comps = into["components"];
            if (!comps.is_array()) comps = json::array();
            for (const json& c : v) {
                auto same = std::find_if(comps.begin(), comps.end(), [&](const json& x) {
                    return x.is_object() && c.is_object() &&
                           x.value("type", "") == c.value("type", "");
                });
                if (same == comps.end())
                    comps.push_back(c);
                else
                    for (auto& [fk, fv] : c.items()) (*same)[fk] = fv;
            }
        } else if (k == "children") {
            // Children are appended without matching, so laying the same children over twice would
            // give them twice.
            for (const json& ch : v) into["children"].push_back(ch);
        } else {
            // Any other key, such as position or id, is replaced whole.
            into[k] = v;
        }
    }
}

// Good for a single Run, since Document empties placed_. It keeps references to the layout, legend
// and check, which have to outlive it.
class Builder {
  public:
    Builder(const LevelLayout& layout, const LevelLegend& legend,
            const LevelDocument::FieldCheck& check)
        : layout_(layout), legend_(legend), check_(check) {}

    json Run() {
        ReadHeaders();
        ReadDefinitions();
        ScanGrid();
        CheckRequired();
        CheckPitFloors();
        PlaceObjects();
        ApplyParameters();
        // Patrol points may come from parameters, so they can be judged only after those are
        // applied.
        CheckPatrols();
        BindSelves();
        return Document();
    }

  private:
    void ReadHeaders();
    void ReadDefinitions();
    void ScanGrid();
    void CheckRequired();
    void CheckPitFloors() const;
    bool Carries(int column, int row) const;
    bool OnGround(Cell at, int width) const;
    void PlaceObjects();
    void PlaceOne(char symbol, const Entry& entry, Cell at, int width, int height);
    void ApplyParameters();
    void CheckPatrols() const;
    void BindSelves();
    json Document();
    json Overrides() const;
    float CountCoins() const;
    void CollectTags(const json& object, int depth, std::vector<std::string>& tags) const;

    // The centre of a cell; the origin is the centre of the bottom-left one. With origin (-3, -2),
    // column 4 of row 1 lies at (1, -1).
    Vec2 CellPosition(Cell c) const { return {origin_.x + c.column, origin_.y + c.row}; }
    // Counts cells from the top left, line by line: in a grid 10 wide and 3 high, column 2 of the
    // top row (row 2) is 2 and column 2 of row 0 is 22.
    long ReadingIndex(Cell c) const {
        return static_cast<long>(layout_.Height() - 1 - c.row) * layout_.Width() + c.column;
    }
    // Grid columns count from 0 but messages count from 1, hence the added one.
    [[noreturn]] void FailAt(Cell c, const std::string& what) const {
        layout_.Fail(layout_.LineOf(c.row), c.column + 1, what);
    }
    const Symbol& Only(char symbol, int line, int column, const char* what) const;

    const LevelLayout& layout_;
    const LevelLegend& legend_;
    const LevelDocument::FieldCheck& check_;
    std::string template_ = LevelDocument::kDefaultTemplate;
    std::string scenery_;    // empty: the template's
    std::string groundArt_;  // empty: the plain grassy ground
    std::string name_;       // empty: no title card
    Vec2 origin_;
    std::map<char, Symbol> symbols_;
    std::vector<Placed> placed_;
};

void Builder::ReadHeaders() {
    static const std::set<std::string> kHeaders = {"template", "legend", "origin",
                                                   "scenery",  "ground", "name"};
    // Refusing unknown headers keeps a misspelt one from being ignored in silence. The legend
    // header is accepted here but used earlier, by LevelDocument::Build, which picks the legend
    // file.
    for (auto& [key, h] : layout_.Headers())
        if (!kHeaders.count(key))
            layout_.Fail(h.line, 1,
                         "unknown header '" + key +
                             "' (known: ground, legend, name, origin, scenery, template)");
    if (const LevelLayout::Header* h = layout_.FindHeader("name")) {
        if (h->value.empty() || h->value.size() > kLongestName || !PlainText(h->value))
            layout_.Fail(
                h->line, h->column,
                "name takes up to " + std::to_string(kLongestName) + " characters of plain text");
        name_ = h->value;
    }
    if (const LevelLayout::Header* h = layout_.FindHeader("ground")) {
        static const std::set<std::string> kGrounds = {"grass", "stone", "snow", "rock"};
        if (!kGrounds.count(h->value))
            layout_.Fail(h->line, h->column,
                         "ground takes grass, stone, snow or rock, got \"" + h->value + "\"");
        // Grass is stored as empty, the same as no header, so it writes no ground art override;
        // stone becomes ground_stone.
        groundArt_ = h->value == "grass" ? "" : "ground_" + h->value;
    }
    if (const LevelLayout::Header* h = layout_.FindHeader("scenery")) {
        // The empty value needs its own test, because all_of is true for an empty range.
        bool word = !h->value.empty() && std::all_of(h->value.begin(), h->value.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || c == '_';
        });
        if (!word)
            layout_.Fail(h->line, h->column,
                         "scenery takes a name in lowercase letters, got \"" + h->value + "\"");
        scenery_ = h->value;
    }
    if (const LevelLayout::Header* h = layout_.FindHeader("template")) template_ = h->value;
    if (const LevelLayout::Header* h = layout_.FindHeader("origin")) {
        float x = 0, y = 0;
        char tail = 0;
        // Exactly two conversions are wanted. "1, 2" gives 2, "1" gives 1, and "1, 2 x" gives 3
        // because the tail catches the stray character; trailing spaces are skipped.
        if (std::sscanf(h->value.c_str(), " %f , %f %c", &x, &y, &tail) != 2)
            layout_.Fail(h->line, h->column, "origin takes \"x, y\", got \"" + h->value + "\"");
        origin_ = {x, y};
    }
}

void Builder::ReadDefinitions() {
    for (const LevelLayout::Definition& d : layout_.Definitions()) {
        if (IsEmpty(d.symbol))
            layout_.Fail(d.line, 1, "' ' and '.' are empty cells and take no definition");
        Symbol& s = symbols_[d.symbol];
        // The test is on the definition, not on the symbol's presence, because an earlier
        // definition may have created the symbol by referring to it.
        if (s.definition)
            layout_.Fail(d.line, 1,
                         Quoted(d.symbol) + " is defined twice (first on line " +
                             std::to_string(s.definition->line) + ")");
        s.definition = &d;
        if (!d.prefab.empty()) {
            if (!legend_.HasPrefab(d.prefab))
                layout_.Fail(d.line, d.prefabColumn,
                             "unknown prefab '" + d.prefab + "' (not in the legend's prefabs)");
            s.local.prefab = d.prefab;
            // A letter of the level's own places its prefab the way the legend's character for
            // that prefab does (merged, resized, offset, bound to itself), so a second moving
            // platform or black hole needs no more than a letter; template placements and
            // first-object bindings stay with the legend's character.
            if (const Entry* like = legend_.ForPrefab(d.prefab)) {
                s.local.offset = like->offset;
                s.local.object = like->object;
                s.local.merge = like->merge;
                s.local.resize = like->resize;
                s.local.bindSelf = like->bindSelf;
            }
            s.entry = &s.local;
        } else {
            // A definition without a prefab keeps the legend's meaning of the character; if the
            // legend has none, the entry stays null and the character is a marker.
            s.entry = legend_.Find(d.symbol);
        }
        // Marking a character can insert it into symbols_ while s is still in use; inserting into
        // a std::map leaves references to other elements valid.
        for (const LevelLayout::Param& p : d.params)
            LevelParams::References(p.value, [this](char c) { symbols_[c].referenced = true; });
    }
    // Characters that were only referred to have no entry yet, so they are looked up here.
    for (auto& [c, s] : symbols_)
        if (!s.definition) s.entry = legend_.Find(c);
}

void Builder::ScanGrid() {
    // Top row first, then left to right, so each symbol's cells end up in reading order. Later
    // steps rely on cells[0] being the first one a reader meets.
    for (int row = layout_.Height() - 1; row >= 0; --row)
        for (int column = 0; column < layout_.Width(); ++column) {
            char c = layout_.At(column, row);
            if (IsEmpty(c)) continue;
            Symbol& s = symbols_[c];
            if (!s.entry) s.entry = legend_.Find(c);
            // A character with no entry passes only if a parameter refers to it; anything else is
            // most likely a typing slip and is reported at its cell.
            if (!s.entry && !s.referenced)
                FailAt({column, row},
                       "unknown character " + Quoted(c) +
                           " (not in the legend, not defined below the grid, not used as @" +
                           std::string(1, c) + " or &" + std::string(1, c) + ")");
            s.cells.push_back({column, row});
        }
    // A definition that never appears in the grid is refused if it has an entry or nobody refers
    // to it. A missing marker that is referred to is left to Only, which can report it at the
    // parameter that needs it.
    for (auto& [c, s] : symbols_)
        if (s.definition && s.cells.empty() && (s.entry || !s.referenced))
            layout_.Fail(s.definition->line, 1, Quoted(c) + " is defined but not in the grid");
}

void Builder::CheckRequired() {
    for (auto& [c, e] : legend_.Entries()) {
        auto it = symbols_.find(c);
        const Symbol* s = it == symbols_.end() ? nullptr : &it->second;
        // Compared by address: a definition with a prefab points at its own local entry, so the
        // legend's rules for that character no longer apply to it.
        if (s && s->entry != &e) continue;  // the level gave the character its own prefab
        std::size_t count = s ? s->cells.size() : 0;
        std::string label = e.label.empty() ? "object" : e.label;
        // Any allows zero cells; every other requirement needs at least one, and Once also refuses
        // a second, reported at the second cell in reading order.
        if (count == 0 && e.required != LevelLegend::Required::Any)
            layout_.Fail(layout_.GridLine(), 1,
                         "the grid has no " + label + " (" + Quoted(c) + ")");
        if (count > 1 && e.required == LevelLegend::Required::Once)
            FailAt(s->cells[1], "a second " + label + " (" + Quoted(c) + "); a level has one");
    }
}

// Goes by the prefab behind the character, so a letter the level defines as Ground or Block
// carries like the legend's own. Markers and unused characters do not.
bool Builder::Carries(int column, int row) const {
    auto it = symbols_.find(layout_.At(column, row));
    if (it == symbols_.end() || !it->second.entry) return false;
    const std::string& prefab = it->second.entry->prefab;
    return prefab == "Ground" || prefab == "Block";
}

// A floor the ball can come to rest on below the screen but above the fall limit would hold it
// alive and out of sight for good, with nothing to do but go home: pits either end under the fall
// limit or have a floor the player can see.
void Builder::CheckPitFloors() const {
    // The check measures from the ball's start, so a level with no 'B' in the grid is not checked.
    auto start = symbols_.find('B');
    if (start == symbols_.end() || start->second.cells.empty()) return;
    // The camera looks from 3 units above the ball's start, 5 units each way.
    const float viewBottom = CellPosition(start->second.cells[0]).y + 3.0f - 5.0f;
    constexpr float kBallRadius = 0.4f;  // the ball prefab's circle
    // A resting ball's centre is one radius above the floor, so on a floor at this height or lower
    // the centre is no higher than the fall limit.
    const float lowestRest = LevelDocument::kFallLimit - kBallRadius;
    for (int row = 0; row + 1 < layout_.Height(); ++row)
        for (int column = 0; column < layout_.Width(); ++column) {
            // Only a cell with an empty cell right above it is a floor here; the loop leaves out
            // the top row, which has no row above to look at.
            if (!Carries(column, row) || !IsEmpty(layout_.At(column, row + 1))) continue;
            float top = CellPosition({column, row}).y + 0.5f;
            // The ball's top edge is its diameter, 0.8, above the floor. With the start at y 0 the
            // view ends at -2: a floor at -3 puts that edge at -2.2, out of sight, while one at
            // -2.5 puts it at -1.7, still visible.
            if (top + 2 * kBallRadius < viewBottom && top > lowestRest) {
                char where[96];
                std::snprintf(
                    where, sizeof where,
                    "a floor at y %g, below the screen (y %g) and above the fall limit (y %g)", top,
                    viewBottom, LevelDocument::kFallLimit);
                FailAt({column, row},
                       std::string(where) +
                           ": a ball would lie there out of sight; let the pit reach y -8");
            }
        }
}

void Builder::PlaceObjects() {
    for (auto& [c, s] : symbols_) {
        // Markers place nothing, and neither do legend entries without a prefab, which can still
        // move template objects through Overrides.
        if (!s.entry || s.entry->prefab.empty() || s.cells.empty()) continue;
        const Entry& e = *s.entry;
        if (!e.merge) {
            for (Cell cell : s.cells) PlaceOne(c, e, cell, 1, 1);
            continue;
        }
        char symbol = c;
        // Works on the whole grid at once, so each separate patch of the character gives at least
        // one rectangle and each rectangle becomes one object.
        auto rects = CellRects::Merge(
            layout_.Width(), layout_.Height(),
            [this, symbol](int col, int row) { return layout_.At(col, row) == symbol; });
        for (const CellRect& r : rects) PlaceOne(c, e, {r.column, r.row}, r.width, r.height);
    }
    // Objects were added character by character in map order; sorting puts them in reading order
    // across all characters.
    std::stable_sort(placed_.begin(), placed_.end(), [](const Placed& a, const Placed& b) {
        return a.readingIndex < b.readingIndex;
    });
    // Indices are recorded only now, since sorting would have changed what they point at. Going
    // upward also leaves each symbol's objects in reading order, so objects[0] is its first.
    for (std::size_t i = 0; i < placed_.size(); ++i)
        symbols_[placed_[i].symbol].objects.push_back(i);
}

void Builder::PlaceOne(char symbol, const Entry& e, Cell at, int width, int height) {
    // The cell given is the bottom-left one, so half of the remaining size leads to the middle: 3
    // cells from column 2 with origin x 0 are centred on x 3, before the entry's offset.
    Vec2 centre = CellPosition(at) + Vec2{(width - 1) * 0.5f, (height - 1) * 0.5f} + e.offset;
    // The id comes from the prefab and the bottom-left cell, such as Ground@2,0. A cell belongs to
    // one object, so these ids differ until the legend or a parameter changes one.
    json o = {{"prefab", e.prefab},
              {"id", e.prefab + "@" + std::to_string(at.column) + "," + std::to_string(at.row)},
              {"position", {centre.x, centre.y}}};
    // Laid over the basics, so the legend's object can replace any of them; the sizes below come
    // later and win over it in turn.
    LayOver(o, e.object);
    for (const std::string& type : e.resize)
        LayOver(o, {{"components", {{{"type", type}, {"size", {width, height}}}}}});
    if (OnGround(at, width)) {
        // A ledge on the floor reaches down over the floor's grassy top edge, which would
        // otherwise run across its foot as a second band; it is only drawn lower, its collider
        // stays.
        constexpr float kFoot = 0.3f;
        // Growing by 0.3 and moving down by 0.15 keeps the top edge in place: a ledge 1 high is
        // drawn from 0.8 below its centre to 0.5 above.
        LayOver(o, {{"components",
                     {{{"type", "MeshRenderer"},
                       {"size", {width, height + kFoot}},
                       {"offset", {0, -kFoot / 2}},
                       {"order", 1}}}}});
    }
    // Rows count upward, so the top row is the bottom one plus height minus one.
    Cell topLeft{at.column, at.row + height - 1};
    placed_.push_back({ReadingIndex(topLeft), symbol, std::move(o)});
}

// Whether ground placed from `at` on, `width` cells wide, lies on other ground.
bool Builder::OnGround(Cell at, int width) const {
    // Only the prefab named Ground gets a foot, though what lies under it may be Ground or Block.
    // Row 0 is excluded because there is no row below it to look up.
    auto it = symbols_.find(layout_.At(at.column, at.row));
    if (it == symbols_.end() || !it->second.entry || it->second.entry->prefab != "Ground" ||
        at.row == 0)
        return false;
    // One carrying cell anywhere under the bottom edge is enough, even if the rest of the ledge
    // hangs over a gap.
    for (int column = at.column; column < at.column + width; ++column)
        if (Carries(column, at.row - 1)) return true;
    return false;
}

// Gives the symbol that stands in exactly one cell, so callers may use cells[0] without checking.
// The line and column are those of the parameter that refers to it, where the error is wanted.
const Symbol& Builder::Only(char symbol, int line, int column, const char* what) const {
    auto it = symbols_.find(symbol);
    std::size_t count = it == symbols_.end() ? 0 : it->second.cells.size();
    if (count != 1)
        layout_.Fail(line, column,
                     std::string(what) + " " + Quoted(symbol) +
                         " must be in the grid exactly once (it is there " + std::to_string(count) +
                         " times)");
    return it->second;
}

void Builder::ApplyParameters() {
    LevelParams::Lookups lookups;
    lookups.cellPosition = [this](char c, int line, int column) {
        return CellPosition(Only(c, line, column, "@").cells[0]);
    };
    lookups.objectId = [this](char c, int line, int column) {
        const Symbol& s = Only(c, line, column, "&");
        // One cell does not mean one object: a marker, or an entry without a prefab, stands in the
        // grid and places nothing that could be referred to.
        if (s.objects.size() != 1)
            layout_.Fail(line, column, "&" + std::string(1, c) + " places no object of its own");
        // Gives the id as it is at the time of the call, which is why identity parameters have to
        // be applied first.
        return placed_[s.objects[0]].object["id"].get<std::string>();
    };
    lookups.fieldProblem = check_;
    LevelParams params(layout_, legend_, lookups);
    // Names and ids first, so that &X finds an object by the id it ends up with.
    for (bool identity : {true, false})
        for (auto& [c, s] : symbols_) {
            if (!s.definition) continue;
            const LevelLayout::Definition& d = *s.definition;
            bool places = s.entry && !s.entry->prefab.empty();
            if (!places && (!d.params.empty() || !d.extra.is_null()))
                layout_.Fail(d.line, 1, Quoted(c) + " places no prefab, so it takes no parameters");
            for (const LevelLayout::Param& p : d.params) {
                if (LevelParams::IsIdentity(p.key) != identity) continue;
                // Two objects cannot share an id. Objects are counted, not cells, so a merged wall
                // of five cells that forms one rectangle may take one.
                if (p.key == "id" && s.objects.size() > 1)
                    layout_.Fail(p.line, p.column,
                                 "an id for " + Quoted(c) + ", which places " +
                                     std::to_string(s.objects.size()) + " objects");
                for (std::size_t i : s.objects) params.Apply(p, s.entry->prefab, placed_[i].object);
            }
            // Free-form JSON goes on last, over the plain parameters, so it wins where both set
            // the same field.
            if (!identity && d.extra.is_object())
                for (std::size_t i : s.objects) LayOver(placed_[i].object, d.extra);
        }
}

// A ghost turns about near each end only when its first point is on the left; laid out the other
// way round, each turn test passes alone near its end and the ghost flips its facing in every
// physics step there. Such a patrol is a slip in the level, so it is refused with the fix.
void Builder::CheckPatrols() const {
    for (const auto& [c, s] : symbols_) {
        // Only characters the level defines are looked at, since the error is reported at the
        // definition's line.
        if (!s.definition) continue;
        for (std::size_t i : s.objects)
            for (const json& comp : placed_[i].object.value("components", json::array())) {
                if (!comp.is_object() || comp.value("type", "") != "GhostMovement") continue;
                const json* from = comp.contains("Pos1") ? &comp["Pos1"] : nullptr;
                const json* to = comp.contains("Pos2") ? &comp["Pos2"] : nullptr;
                // Points that are missing or do not start with a number cannot be compared here,
                // so they are passed over.
                if (!from || !to || !from->is_array() || !to->is_array() || from->empty() ||
                    to->empty() || !(*from)[0].is_number() || !(*to)[0].is_number())
                    continue;
                double x1 = (*from)[0].get<double>(), x2 = (*to)[0].get<double>();
                // Pos1 may lie to the right of Pos2 by up to kGhostTurnZone; only a larger
                // reversal is refused.
                if (x1 <= x2 + LevelDocument::kGhostTurnZone) continue;
                char what[160];
                std::snprintf(what, sizeof what,
                              "%s patrols from Pos1 at x %g to Pos2 at x %g, right to left: it "
                              "would flip its facing in every step near its ends; swap the points",
                              Quoted(c).c_str(), x1, x2);
                layout_.Fail(s.definition->line, 1, what);
            }
    }
}

// After the parameters, so that the reference is the object's final id. A field the level set
// itself is left as the level set it.
void Builder::BindSelves() {
    for (Placed& p : placed_) {
        // The entry cannot be null: PlaceObjects makes objects only for symbols that have one.
        const Entry& e = *symbols_[p.symbol].entry;
        for (const LevelLegend::SelfBinding& b : e.bindSelf) {
            bool set = false;
            for (const json& c : p.object.value("components", json::array()))
                if (c.is_object() && c.value("type", "") == b.type && c.contains(b.field))
                    set = true;
            if (set) continue;
            std::string ref = p.object["id"].get<std::string>();
            // A reference is the bare id, or the id and a component joined by a colon: Block@4,2
            // with RigidBody gives Block@4,2:RigidBody.
            if (!b.component.empty()) ref += ":" + b.component;
            LayOver(p.object, {{"components", {{{"type", b.type}, {b.field, ref}}}}});
        }
    }
}

// Collects the changes to objects that the template already holds, each addressed by id. It reads
// placed_, so it has to run while the objects are still there.
json Builder::Overrides() const {
    json overrides = json::array();
    std::map<std::string, std::string> placedBy;  // template id -> where
    for (auto& [c, s] : symbols_) {
        if (!s.entry || s.cells.empty()) continue;
        Cell first = s.cells[0];
        // Only the character's first cell in reading order moves the template object; further
        // cells have no effect on it.
        for (auto& [id, offset] : s.entry->place) {
            std::string here = Quoted(c) + " on line " + std::to_string(layout_.LineOf(first.row));
            // Catches two characters that place the same template object, where one position would
            // otherwise override the other.
            if (placedBy.count(id))
                FailAt(first, "'" + id + "' is placed twice (by " + placedBy[id] + " and by " +
                                  here + ")");
            placedBy[id] = here;
            Vec2 p = CellPosition(first) + offset;
            overrides.push_back({{"id", id}, {"position", {p.x, p.y}}});
        }
        if (s.objects.empty()) continue;
        const json& firstObject = placed_[s.objects[0]].object;
        // References to the first object the character placed are written into template objects,
        // using the id it has after the parameters.
        for (const LevelLegend::Binding& b : s.entry->bindFirst) {
            std::string ref = firstObject["id"].get<std::string>();
            if (!b.component.empty()) ref += ":" + b.component;
            overrides.push_back(
                {{"id", b.object}, {"components", {{{"type", b.type}, {b.field, ref}}}}});
        }
    }
    for (const char* label : LevelDocument::kNameLabels)
        if (!name_.empty())
            overrides.push_back(
                {{"id", label}, {"components", {{{"type", "TextLabel"}, {"text", name_}}}}});
    // Scenery and ground art share one Backdrop component, and a value that is not set is left out
    // so that the template's own stays.
    if (!scenery_.empty() || !groundArt_.empty()) {
        json backdrop = {{"type", "Backdrop"}};
        if (!scenery_.empty()) backdrop["scenery"] = scenery_;
        if (!groundArt_.empty()) backdrop["groundArt"] = groundArt_;
        overrides.push_back(
            {{"id", LevelDocument::kCameraObject}, {"components", json::array({backdrop})}});
    }
    // Written for every level, even when the total is 0, so a total in the template is not kept by
    // accident.
    overrides.push_back(
        {{"id", LevelDocument::kWalletObject},
         {"components", {{{"type", "BallCollidesWithCoin"}, {"TotalCoins", CountCoins()}}}}});
    return overrides;
}

// The tags of an object and its children, through the prefabs they are made from.
void Builder::CollectTags(const json& object, int depth, std::vector<std::string>& tags) const {
    // Each step into a prefab or a child adds one to the depth, so a prefab that contains itself
    // ends in this error instead of endless recursion.
    if (depth > 8)
        throw SceneLoadError(layout_.Label() + ": prefabs nest too deep (a prefab uses itself?)");
    if (!object.is_object()) return;
    std::vector<std::string> inner;
    if (object.contains("prefab")) {
        const json& name = object["prefab"];
        if (!name.is_string() || !legend_.HasPrefab(name.get<std::string>()))
            throw SceneLoadError(layout_.Label() + ": object '" +
                                 object.value("id", object.value("name", "?")) + "' uses prefab " +
                                 name.dump() + ", which the legend does not define");
        CollectTags(legend_.Prefabs()[name.get<std::string>()], depth + 1, inner);
    }
    // inner[0] is the prefab's own tag; an own tag replaces it.
    std::string own = object.contains("tag") && object["tag"].is_string()
                          ? object["tag"].get<std::string>()
                      : inner.empty() ? std::string()
                                      : inner[0];
    // Pushed even when empty, so that the first tag a call adds is always the object's own; the
    // caller's use of inner[0] depends on it. A prefab tagged Coin with a child tagged Flag, used
    // with the tag Gem, gives Gem and Flag.
    tags.push_back(own);
    for (std::size_t i = 1; i < inner.size(); ++i) tags.push_back(inner[i]);
    // These are the children written on the object itself; those of its prefab are already in
    // inner.
    for (const json& child : object.value("children", json::array()))
        CollectTags(child, depth + 1, tags);
}

// Two coins, a piggy coin and three flags give twice kCoinValue plus kPiggyCoinValue plus one
// kFlagBonus. Tags are matched exactly, and other tags add nothing.
float Builder::CountCoins() const {
    std::vector<std::string> tags;
    for (const Placed& p : placed_) CollectTags(p.object, 0, tags);
    float total = 0;
    bool flag = false;
    for (const std::string& tag : tags) {
        if (tag == "Coin") total += LevelDocument::kCoinValue;
        if (tag == "PiggyCoin") total += LevelDocument::kPiggyCoinValue;
        if (tag == "Flag") flag = true;
    }
    // The flag pays once per run however many flag objects there are.
    return total + (flag ? LevelDocument::kFlagBonus : 0.0f);
}

// The last step of Run: the placed objects are moved into the document, not copied.
json Builder::Document() {
    json doc = json::object();
    doc["comment"] = "Made by the level format from " + layout_.Label();
    doc["template"] = template_;
    // Must come before the objects are moved out below, because the overrides read their ids and
    // the coin count reads their tags.
    doc["overrides"] = Overrides();
    doc["prefabs"] = legend_.Prefabs();
    json objects = json::array();
    for (Placed& p : placed_) objects.push_back(std::move(p.object));
    doc["objects"] = std::move(objects);
    return doc;
}
}  // namespace

json LevelDocument::Build(const LevelLayout& layout, const LevelLegend& legend,
                          const FieldCheck& check) {
    try {
        return Builder(layout, legend, check).Run();
    } catch (const json::exception& e) {
        // A value of the wrong kind in a definition's JSON or the legend: still a load error.
        throw SceneLoadError(layout.Label() + ": " + e.what());
    }
}

// The legend is sought in the level file's folder, under the default name or the one its header
// gives.
json LevelDocument::Build(const std::filesystem::path& file, const std::string& text,
                          const FieldCheck& check) {
    LevelLayout layout = LevelLayout::Parse(text, file.string());
    std::filesystem::path legendFile = file.parent_path() / kDefaultLegend;
    const LevelLayout::Header* named = layout.FindHeader("legend");
    if (named) legendFile = file.parent_path() / named->value;
    std::shared_ptr<const LevelLegend> legend;
    try {
        // The shared pointer keeps the legend alive until the build returns, as Builder holds only
        // a reference to it.
        legend = LevelLegend::Shared(legendFile);
    } catch (const SceneLoadError& e) {
        // The legend's own message names the legend; the level that asked for it comes first.
        if (named) layout.Fail(named->line, named->column, e.what());
        throw SceneLoadError(layout.Label() + ": " + e.what());
    }
    return Build(layout, *legend, check);
}

// The check is moved into the stored function, so it lives as long as the format does and serves
// each file with this extension.
void LevelDocument::AddFormat(SceneList& scenes, const std::string& extension, FieldCheck check) {
    scenes.AddFormat(extension, [check = std::move(check)](const std::filesystem::path& file,
                                                           const std::string& text) {
        return Build(file, text, check);
    });
}

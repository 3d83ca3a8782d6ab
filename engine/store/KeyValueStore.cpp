#include "engine/store/KeyValueStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <type_traits>
#include <unordered_set>

namespace fs = std::filesystem;

namespace {
constexpr int kFileVersion = 1;
constexpr int kMaxCopiesPerSecond = 100;

// The shortest decimal that reads back as the same float. JSON readers parse numbers as doubles,
// and rounding a decimal to a double and then to a float can in rare cases miss the float the
// decimal was made for; then the exact value of the float is written instead.
std::string FloatDecimal(float value) {
    char buf[64];
    char* end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    double read = 0;
    std::from_chars(buf, end, read);
    if (static_cast<float>(read) != value) {
        end = std::to_chars(buf, buf + sizeof buf, static_cast<double>(value)).ptr;
    }
    return std::string(buf, end);
}

double FloatForFile(float value) {
    std::string text = FloatDecimal(value);
    double read = 0;
    std::from_chars(text.data(), text.data() + text.size(), read);
    return read;
}

// One JSON value as the reader below sees it, with the words a message uses for it.
struct Token {
    std::string what;
    bool container = false;
    bool object = false;
    std::optional<double> number;
    std::optional<std::int64_t> whole;  // set for an integer that fits in 64 bits

    static Token Other(std::string what, bool container = false, bool object = false) {
        return {std::move(what), container, object, std::nullopt, std::nullopt};
    }
    static Token Number(std::string what, double number, std::optional<std::int64_t> whole) {
        return {std::move(what), false, false, number, whole};
    }
};

// Reads a save file event by event, so that a file cut off in the middle still yields every entry
// before the cut. Anything it cannot use goes into `problems`, named.
class SaveFileReader final : public nlohmann::json_sax<nlohmann::json> {
  public:
    std::vector<std::pair<std::string, std::variant<int, float>>> entries;
    std::vector<std::string> problems;

    void Read(const std::string& text) {
        bool blank = std::all_of(text.begin(), text.end(),
                                 [](unsigned char c) { return std::isspace(c) != 0; });
        if (blank) {
            problems.push_back("the file is empty");
            return;
        }
        bool complete = nlohmann::json::sax_parse(text, this);
        if (complete && !sawVersion_) problems.push_back("it has no \"version\"");
    }

    bool null() override { return OnValue(Token::Other("null")); }
    bool boolean(bool b) override { return OnValue(Token::Other(b ? "true" : "false")); }
    bool number_integer(number_integer_t v) override {
        return OnValue(Token::Number(std::to_string(v), static_cast<double>(v), v));
    }
    bool number_unsigned(number_unsigned_t v) override {
        std::optional<std::int64_t> whole;
        if (v <= static_cast<std::uint64_t>(INT64_MAX)) whole = static_cast<std::int64_t>(v);
        return OnValue(Token::Number(std::to_string(v), static_cast<double>(v), whole));
    }
    bool number_float(number_float_t v, const string_t& text) override {
        return OnValue(Token::Number(text, v, std::nullopt));
    }
    bool string(string_t&) override { return OnValue(Token::Other("a string")); }
    bool binary(binary_t&) override { return OnValue(Token::Other("binary data")); }
    bool start_object(std::size_t) override {
        return OnValue(Token::Other("an object", true, true));
    }
    bool start_array(std::size_t) override { return OnValue(Token::Other("an array", true)); }
    bool end_object() override { return OnEnd(); }
    bool end_array() override { return OnEnd(); }
    bool key(string_t& k) override {
        if (skipping_ == 0) key_ = k;
        return true;
    }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& e) override {
        // Drop the library's "[json.exception.parse_error.101] " tag; the rest says where and what.
        std::string message = e.what();
        if (auto tag = message.find("] "); tag != std::string::npos) message.erase(0, tag + 2);
        problems.push_back("it is not valid JSON: " + message);
        return false;
    }

  private:
    enum class Section { kNone, kInts, kFloats };

    bool OnValue(const Token& t) {
        if (skipping_ > 0) {
            if (t.container) ++skipping_;
            return true;
        }
        if (depth_ == 0) {
            if (t.object) {
                depth_ = 1;
                return true;
            }
            problems.push_back("it holds " + t.what + " where an object belongs");
            return false;
        }
        if (depth_ == 1) {
            if (OnTopEntry(t)) return true;  // a section opens: its entries come next
        } else {
            OnStoreEntry(t);
        }
        if (t.container) skipping_ = 1;  // its insides are not read
        return true;
    }

    bool OnEnd() {
        if (skipping_ > 0) {
            --skipping_;
        } else if (--depth_ == 1) {
            section_ = Section::kNone;
        }
        return true;
    }

    // True when the value opens a section, whose entries are read next.
    bool OnTopEntry(const Token& t) {
        if (key_ == "version") {
            if (t.whole == kFileVersion)
                sawVersion_ = true;
            else
                problems.push_back("its \"version\" is " + t.what + ", not 1");
        } else if (key_ == "ints" || key_ == "floats") {
            if (t.object) {
                depth_ = 2;
                section_ = key_ == "ints" ? Section::kInts : Section::kFloats;
                return true;
            }
            problems.push_back("its \"" + key_ + "\" is " + t.what + ", not an object");
        } else {
            problems.push_back("it has an unknown entry \"" + key_ + "\"");
        }
        return false;
    }

    void OnStoreEntry(const Token& t) {
        bool ints = section_ == Section::kInts;
        std::variant<int, float> value;
        std::string why = ints ? AsInt(t, value) : AsFloat(t, value);
        if (why.empty() && !seen_.insert(key_).second) why = "the key appears more than once";
        if (why.empty())
            entries.emplace_back(key_, value);
        else
            problems.push_back("dropped " + std::string(ints ? "int" : "float") + " \"" + key_ +
                               "\": " + why);
    }

    static std::string AsInt(const Token& t, std::variant<int, float>& value) {
        if (!t.whole) return "it is " + t.what + ", not a whole number";
        if (*t.whole < INT32_MIN || *t.whole > INT32_MAX)
            return t.what + " is beyond the int range";
        value = static_cast<int>(*t.whole);
        return {};
    }

    static std::string AsFloat(const Token& t, std::variant<int, float>& value) {
        if (!t.number) return "it is " + t.what + ", not a number";
        // Doubles up to half a step above the largest float round to it (the shortest text of
        // that float reads as one of them); beyond that, and for infinities, there is no float.
        constexpr double kFloatLimit = 0x1.ffffffp127;
        constexpr float kLargest = std::numeric_limits<float>::max();
        double d = *t.number;
        if (!(std::abs(d) < kFloatLimit)) return t.what + " is beyond the float range";
        value = std::abs(d) <= kLargest ? static_cast<float>(d) : d > 0 ? kLargest : -kLargest;
        return {};
    }

    int depth_ = 0;     // 1 inside the top object, 2 inside a section
    int skipping_ = 0;  // containers open inside a value that is not read
    Section section_ = Section::kNone;
    std::string key_;
    std::unordered_set<std::string> seen_;
    bool sawVersion_ = false;
};

std::optional<std::string> ReadWholeFile(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text;
    char buf[4096];
    while (in.read(buf, sizeof buf) || in.gcount() > 0) text.append(buf, in.gcount());
    if (in.bad()) return std::nullopt;
    return text;
}

// Copies a damaged file to <file>.bad-<unix seconds>, with -2, -3, ... after it when that name is
// taken: an earlier copy may be the only one of some progress.
std::optional<fs::path> CopyAside(const fs::path& file) {
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                       std::chrono::system_clock::now().time_since_epoch())
                       .count();
    fs::path base = file;
    base += ".bad-" + std::to_string(seconds);
    for (int n = 1; n <= kMaxCopiesPerSecond; ++n) {
        fs::path copy = base;
        if (n > 1) copy += "-" + std::to_string(n);
        std::error_code ec;
        if (fs::copy_file(file, copy, fs::copy_options::none, ec)) return copy;
        if (ec != std::errc::file_exists) return std::nullopt;
    }
    return std::nullopt;
}

// Writes a new file beside the old one and renames it over, so the old file stays whole until the
// new one is complete. The new file reaches the disk before the rename (a phone that loses power
// right after must not find an empty save), and its name is this process's own, so two games on
// one save never write into each other's. Returns what went wrong, or nothing.
std::string WriteReplacing(const fs::path& file, const std::string& text) {
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) return "cannot create its folder: " + ec.message();
    fs::path temp = file;
    temp += ".tmp." + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot create " + temp.string() + ": " + std::strerror(errno);
    const char* at = text.data();
    std::size_t left = text.size();
    bool ok = true;
    while (ok && left > 0) {
        ssize_t n = ::write(fd, at, left);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) at += n, left -= static_cast<std::size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        std::string why = std::strerror(errno);
        fs::remove(temp, ec);
        return "cannot write " + temp.string() + ": " + why;
    }
    fs::rename(temp, file, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return "cannot put the new file in place: " + ec.message();
    }
    // The rename itself is kept by the folder: flush it too (best effort).
    fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    if (int dir = ::open(folder.c_str(), O_RDONLY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}
}  // namespace

KeyValueStore::KeyValueStore() = default;

KeyValueStore::KeyValueStore(fs::path file) : file_(std::move(file)) {}

namespace {
// A value of the other numeric type, when it converts without loss.
std::optional<int> IntExactly(float f) {
    if (!(f >= -2147483648.0f && f < 2147483648.0f) || f != std::trunc(f)) return std::nullopt;
    return static_cast<int>(f);
}
std::optional<float> FloatExactly(int i) {
    constexpr int kExact = 1 << 24;  // floats hold every whole number up to here
    if (i > kExact || i < -kExact) return std::nullopt;
    return static_cast<float>(i);
}
}  // namespace

// The entries' nodes stay where they are while the map grows, so a pointer to one holds until the
// entries are cleared. A recent key is matched by where its text was and then by the text itself,
// so a key built again in the same buffer with other letters is looked up anew.
const KeyValueStore::Entry* KeyValueStore::Find(std::string_view key) const {
    for (const Recent& r : recent_.at)
        if (r.text == key.data() && r.entry->first == key) return r.entry;
    auto it = entries_.find(key);
    if (it == entries_.end()) return nullptr;
    const Entry* found = &*it;
    recent_.at[recent_.next] = {key.data(), found};
    recent_.next = (recent_.next + 1) % recent_.at.size();
    return found;
}

void KeyValueStore::ForgetRecent() {
    recent_ = RecentKeys{};
}

template <class T>
T KeyValueStore::Get(std::string_view key, T defaultValue) const {
    const Entry* entry = Find(key);
    if (!entry) return defaultValue;
    if (const T* value = std::get_if<T>(&entry->second)) return *value;
    std::optional<T> converted;
    if constexpr (std::is_same_v<T, int>)
        converted = IntExactly(std::get<float>(entry->second));
    else
        converted = FloatExactly(std::get<int>(entry->second));
    if (converted) return *converted;
    if (std::find(mismatched_.begin(), mismatched_.end(), key) == mismatched_.end()) {
        mismatched_.emplace_back(key);
        copyPending_ = !file_.empty();
        std::cerr << "ballgame: the save's \"" << key << "\" is not "
                  << (std::is_same_v<T, int> ? "a whole number" : "a number a float holds")
                  << "; read as " << defaultValue
                  << ", and the file is copied aside before it is saved over\n";
    }
    return defaultValue;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    return Get(key, defaultValue);
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    return Get(key, defaultValue);
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    Put(key, value);
}

void KeyValueStore::SetFloat(std::string_view key, float value) {
    Put(key, value);
}

bool KeyValueStore::HasKey(std::string_view key) const {
    return Find(key) != nullptr;
}

void KeyValueStore::Put(std::string_view key, Value value) {
    // The store's own entry, found through the read path.
    auto* entry = const_cast<Entry*>(Find(key));
    if (!entry) {
        entries_.emplace(std::string(key), value);
        dirty_ = true;
        return;
    }
    // Floats compare by their bits, so that -0 is kept and a NaN written every frame is no change.
    auto bits = [](const Value& v) {
        return v.index() == 0 ? static_cast<std::uint32_t>(std::get<0>(v))
                              : std::bit_cast<std::uint32_t>(std::get<1>(v));
    };
    if (entry->second.index() == value.index() && bits(entry->second) == bits(value)) return;
    entry->second = value;
    dirty_ = true;
}

bool KeyValueStore::Load() {
    if (file_.empty()) return true;
    entries_.clear();
    ForgetRecent();
    dirty_ = false;
    copyPending_ = false;
    std::error_code ec;
    if (!fs::exists(file_, ec) && !ec) return true;  // nothing saved yet
    std::vector<std::string> problems;
    if (std::optional<std::string> text = ReadWholeFile(file_))
        ReadText(*text, problems);
    else
        problems.push_back("it cannot be read");
    if (problems.empty()) return true;
    ReportDamage(problems);
    return false;
}

void KeyValueStore::ReadText(const std::string& text, std::vector<std::string>& problems) {
    SaveFileReader reader;
    reader.Read(text);
    for (auto& [key, value] : reader.entries) entries_.emplace(std::move(key), value);
    problems.insert(problems.end(), reader.problems.begin(), reader.problems.end());
}

void KeyValueStore::ReportDamage(const std::vector<std::string>& problems) {
    std::optional<fs::path> copy = CopyAside(file_);
    copyPending_ = !copy;
    dirty_ = true;  // the next save replaces the damaged file with a good one
    std::cerr << "ballgame: the save file " << file_ << " is damaged; kept the " << entries_.size()
              << " entries that could be read, ";
    if (copy)
        std::cerr << "the damaged file is copied to " << *copy << ":\n";
    else
        std::cerr << "it could not be copied aside, so it is not overwritten:\n";
    for (const std::string& problem : problems) std::cerr << "  " << problem << "\n";
}

bool KeyValueStore::Save() {
    if (file_.empty() || !dirty_) return true;
    if (copyPending_) {
        if (!CopyAside(file_)) {
            std::cerr << "ballgame: not saving over the damaged file " << file_
                      << ": no copy of it could be made\n";
            ++failedSaves_;
            return false;
        }
        copyPending_ = false;
    }
    if (std::string problem = WriteReplacing(file_, FileText()); !problem.empty()) {
        std::cerr << "ballgame: could not save " << file_ << ": " << problem << "\n";
        ++failedSaves_;
        return false;
    }
    dirty_ = false;
    return true;
}

std::vector<const KeyValueStore::Entries::value_type*> KeyValueStore::Sorted() const {
    std::vector<const Entries::value_type*> sorted;
    sorted.reserve(entries_.size());
    for (const auto& entry : entries_) sorted.push_back(&entry);
    std::sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) { return a->first < b->first; });
    return sorted;
}

std::string KeyValueStore::FileText() const {
    nlohmann::ordered_json ints = nlohmann::ordered_json::object();
    nlohmann::ordered_json floats = nlohmann::ordered_json::object();
    for (const auto* entry : Sorted()) {
        if (const int* i = std::get_if<int>(&entry->second)) {
            ints[entry->first] = *i;
            continue;
        }
        float f = std::get<float>(entry->second);
        if (std::isfinite(f))
            floats[entry->first] = FloatForFile(f);
        else
            std::cerr << "ballgame: not saving float \"" << entry->first << "\": it is " << f
                      << "\n";
    }
    nlohmann::ordered_json doc;
    doc["version"] = kFileVersion;
    doc["ints"] = std::move(ints);
    doc["floats"] = std::move(floats);
    // A key that is not UTF-8 is written with replacement characters rather than not at all.
    return doc.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

std::string KeyValueStore::ToJson() const {
    std::string out = "{";
    for (const auto* entry : Sorted()) {
        if (out.size() > 1) out += ", ";
        out += nlohmann::json(entry->first)
                   .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        out += ": ";
        if (const int* i = std::get_if<int>(&entry->second))
            out += std::to_string(*i);
        else if (float f = std::get<float>(entry->second); std::isfinite(f))
            out += FloatDecimal(f);
        else
            out += "null";
    }
    return out + "}";
}

fs::path KeyValueStore::DefaultPath() {
    // A relative XDG_DATA_HOME is invalid by its own rules and is ignored.
    if (const char* xdg = std::getenv("XDG_DATA_HOME");
        xdg && *xdg && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / "ballgame" / "save.json";
    }
    if (const char* home = std::getenv("HOME"); home && *home) {
        return fs::path(home) / ".local" / "share" / "ballgame" / "save.json";
    }
    return fs::path(".") / "ballgame-save.json";
}

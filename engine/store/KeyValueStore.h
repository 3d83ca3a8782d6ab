#pragma once
// The saved state: ints and floats under string keys, kept in memory where the game reads and
// writes them many times a frame, and carried to one JSON file now and then. The file is replaced
// whole (new file, then rename) so a crash mid-write cannot leave half a save behind, and a damaged
// file is reported, copied aside and read as far as it goes instead of being dropped.

#include <array>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

class KeyValueStore {
  public:
    KeyValueStore();                                     // memory only, never touches disk
    explicit KeyValueStore(std::filesystem::path file);  // persisted to this file

    // Each key keeps the type it was last written with; a read of a missing key yields the
    // default. A key of the other type (an int where a float is read, as a hand-edited or older
    // file may hold) reads as its value when that converts exactly; otherwise as the default, and
    // the file is reported once and copied aside before it is next saved over.
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    bool HasKey(std::string_view key) const;

    // Load() reads the file if it exists. Save() writes only when something changed; the game
    // calls it at the moments that matter (a scene load, a death, a pause, a purchase, the flag,
    // going to the background, quitting), never in steady frames.
    bool Load();  // false (and a message on stderr) when the file was damaged
    bool Save();  // false (and a message on stderr) when the write failed
    bool Dirty() const { return dirty_; }
    // Saves that failed since the store was made: the game shows the player a notice for them.
    int FailedSaves() const { return failedSaves_; }
    const std::filesystem::path& File() const { return file_; }

    // Every key as one JSON object, keys sorted: {"Coins": 12, "Level": 3}
    std::string ToJson() const;
    // The save file's text for what the store holds, and the reading of such a text (what Load
    // does with the file's bytes): the entries it holds are added, what is wrong with it is added
    // to `problems`.
    std::string FileText() const;
    void ReadText(const std::string& text, std::vector<std::string>& problems);

    // $XDG_DATA_HOME/ballgame/save.json, else $HOME/.local/share/ballgame/save.json, else
    // ./ballgame-save.json.
    static std::filesystem::path DefaultPath();

  private:
    using Value = std::variant<int, float>;
    // Transparent hashing lets a read look a string_view up without building a std::string.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const {
            return std::hash<std::string_view>{}(key);
        }
    };
    using Entries = std::unordered_map<std::string, Value, KeyHash, std::equal_to<>>;

    using Entry = Entries::value_type;
    const Entry* Find(std::string_view key) const;
    void ForgetRecent();
    template <class T>
    T Get(std::string_view key, T defaultValue) const;
    void Put(std::string_view key, Value value);
    std::vector<const Entries::value_type*> Sorted() const;
    void ReportDamage(const std::vector<std::string>& problems);

    std::filesystem::path file_;
    Entries entries_;
    // The last keys found: a frame reads and writes the same few keys, and hashing them again
    // was a good part of a level's frame. Each is found again by where the caller's key text
    // was, and that text is checked. A copied store starts with none: they point into the
    // entries of the store they came from.
    struct Recent {
        const char* text = nullptr;
        const Entry* entry = nullptr;
    };
    struct RecentKeys {
        std::array<Recent, 8> at{};
        std::size_t next = 0;
        RecentKeys() = default;
        RecentKeys(const RecentKeys&) {}
        RecentKeys& operator=(const RecentKeys&) {
            at.fill({});
            next = 0;
            return *this;
        }
    };
    mutable RecentKeys recent_;
    bool dirty_ = false;
    // Set while a damaged file could not be copied aside: until it is, saving must not replace it.
    mutable bool copyPending_ = false;
    mutable std::vector<std::string> mismatched_;  // keys already reported
    int failedSaves_ = 0;
};

#pragma once
// Where the game's content files (the scene list, scenes, templates, the legend, level layouts,
// replays) come from. Every content read goes through the one reader set for the process: the
// file system by default (headless runs, tests, tools), and in the window the front end's reader,
// which on Android opens the files packed in the app. Set it before the first scene is read.

#include <cstddef>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>

class ContentReader {
  public:
    enum class Status { Read, Missing, TooLong };
    struct Result {
        Status status = Status::Missing;
        std::string text;
    };

    virtual ~ContentReader() = default;
    // The whole file, unless it is longer than `limit` bytes (then TooLong, and none of it kept).
    virtual Result Read(const std::filesystem::path& file,
                        std::size_t limit = std::numeric_limits<std::size_t>::max()) const = 0;
    virtual bool Exists(const std::filesystem::path& file) const = 0;
};

// Reads files from disk.
class FileContentReader : public ContentReader {
  public:
    Result Read(const std::filesystem::path& file, std::size_t limit) const override;
    using ContentReader::Read;
    bool Exists(const std::filesystem::path& file) const override;
};

namespace ContentFiles {
// The process's reader (the file system until one is set).
const ContentReader& Reader();
// Puts `reader` in place and gives back the one it replaces (a test puts the old one back).
std::unique_ptr<ContentReader> SetReader(std::unique_ptr<ContentReader> reader);
// The whole file through the process's reader, or a load error "FILE: <cannot>" when it cannot be
// read.
std::string ReadOrRefuse(const std::filesystem::path& file, const std::string& cannot);
}  // namespace ContentFiles

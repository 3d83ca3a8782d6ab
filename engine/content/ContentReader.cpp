/*
 * Reads content files through one process-wide reader that can be swapped. ReadOrRefuse goes
 * through Reader, so it follows whatever SetReader last installed, and turns any status but Read
 * into a load error.
 */
#include "engine/content/ContentReader.h"

#include <fstream>

#include "engine/core/SceneLoadError.h"

ContentReader::Result FileContentReader::Read(const std::filesystem::path& file,
                                              std::size_t limit) const {
    Result r;
    std::ifstream in(file, std::ios::binary);
    if (!in) return r;
    // Read in chunks against the limit: a device or a huge wrong file is refused before it is
    // held in memory.
    char chunk[16384];
    while (in.read(chunk, sizeof chunk).gcount() > 0) {
        std::size_t got = static_cast<std::size_t>(in.gcount());
        // A file of exactly limit bytes passes. With a limit of 20000, the first chunk of 16384
        // fits and a second of 5000 is refused.
        if (r.text.size() + got > limit) return {Status::TooLong, {}};
        r.text.append(chunk, got);
    }
    r.status = Status::Read;
    return r;
}

bool FileContentReader::Exists(const std::filesystem::path& file) const {
    // With the error code, a failed query answers false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(file, ec);
}

namespace ContentFiles {
namespace {
std::unique_ptr<ContentReader>& Current() {
    static std::unique_ptr<ContentReader> reader = std::make_unique<FileContentReader>();
    return reader;
}
}  // namespace

const ContentReader& Reader() {
    return *Current();
}

std::unique_ptr<ContentReader> SetReader(std::unique_ptr<ContentReader> reader) {
    std::unique_ptr<ContentReader> old = std::move(Current());
    // A null reader brings back the file system reader, so Current never holds null between calls.
    Current() = reader ? std::move(reader) : std::make_unique<FileContentReader>();
    return old;
}

std::string ReadOrRefuse(const std::filesystem::path& file, const std::string& cannot) {
    ContentReader::Result r = Reader().Read(file);
    if (r.status != ContentReader::Status::Read)
        throw SceneLoadError(file.string() + ": " + cannot);
    return std::move(r.text);
}
}  // namespace ContentFiles

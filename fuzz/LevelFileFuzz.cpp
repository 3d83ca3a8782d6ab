// A level file's reader on any text, laid out with the real legend and template: a scene
// document, or a load error that names the file.

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/content/LevelDocument.h"
#include "engine/core/SceneLoadError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path kFile =
        std::filesystem::path(BALLGAME_SOURCE_CONTENT) / "levels" / "fuzz.level";
    try {
        LevelDocument::Build(kFile, std::string(reinterpret_cast<const char*>(data), size));
    } catch (const SceneLoadError& e) {
        if (std::string(e.what()).find("fuzz.level") == std::string::npos) std::abort();
    }
    return 0;
}

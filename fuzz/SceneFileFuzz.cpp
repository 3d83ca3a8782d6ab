// The scene reader on any text, with every component of the game registered: a scene, or a load
// error naming the file, and the game keeps the scene it had.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/store/KeyValueStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Engine& engine =
        *CreateGame(BALLGAME_SOURCE_CONTENT, std::make_unique<KeyValueStore>()).release();
    std::string text(reinterpret_cast<const char*>(data), size);
    std::size_t errors = engine.Errors().size();
    if (!engine.LoadSceneFromText(text, "fuzz.json", 1)) {
        if (engine.Errors().size() != errors + 1) std::abort();
        if (engine.Errors().back().find("fuzz.json") == std::string::npos) std::abort();
        return 0;
    }
    engine.RunFrame(1.0 / 60.0);  // a scene that loads must also play its first frame
    return 0;
}

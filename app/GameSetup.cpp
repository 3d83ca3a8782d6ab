/*
 * Finds the content folder by trying places in order, then builds the engine, registers the level,
 * shop and menu components and reads the scene list. No scene is loaded here: the caller passes
 * the folder to CreateGame and then loads the first scene itself.
 */
#include "app/GameSetup.h"

#include <cstdlib>

#include "engine/builtin/MakeEngine.h"
#include "engine/content/ContentReader.h"
#include "engine/content/SceneList.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "level_objects/Registration.h"
#include "level_run/Registration.h"
#include "menus/Registration.h"
#include "shop/Registration.h"

std::filesystem::path FindContentRoot(const std::optional<std::string>& given, const char* argv0) {
    namespace fs = std::filesystem;
    std::vector<fs::path> candidates;
    // A folder given explicitly is not searched for scenes.json; a wrong one fails only when
    // CreateGame reads the list.
    if (given) return fs::path(*given);
    if (const char* env = std::getenv("BALLGAME_CONTENT")) candidates.emplace_back(env);
    std::error_code ec;
    // Symlinks are resolved first, so a linked binary searches beside the real file.
    fs::path exe = fs::weakly_canonical(fs::path(argv0 ? argv0 : ""), ec).parent_path();
    candidates.push_back(exe / "content");
    candidates.push_back(exe.parent_path() / "content");
    candidates.push_back(fs::current_path(ec) / "content");
#ifdef BALLGAME_SOURCE_CONTENT
    candidates.emplace_back(BALLGAME_SOURCE_CONTENT);
#endif
#ifdef __ANDROID__
    candidates.emplace_back("content");  // packed in the app's assets, read through SDL
#endif
    // The first match wins. The lookup goes through the installed content reader, so a different
    // reader must be set before this call.
    for (const fs::path& c : candidates)
        if (ContentFiles::Reader().Exists(c / "scenes.json")) return c;
    return {};
}

std::unique_ptr<Engine> CreateGame(const std::filesystem::path& contentRoot,
                                   std::unique_ptr<KeyValueStore> store) {
    auto engine = MakeEngine(contentRoot, std::move(store));
    ComponentRegistry& registry = engine->Registry();
    RegisterLevelRun(registry, SceneList::Of(*engine));
    RegisterLevelObjects(registry);
    RegisterShop(registry);
    RegisterMenus(registry);
    SceneList::Of(*engine).Read(contentRoot / "scenes.json");
    return engine;
}

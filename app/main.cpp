// build/ballgame: the game in a window, or headless for tests, replays and screenshots.

#include <cstdio>
#include <memory>
#include <optional>
#include <stdexcept>

#include "app/GameSetup.h"
#include "app/HeadlessRunner.h"
#include "app/InputScript.h"
#include "app/Options.h"
#include "app/ReplayRunner.h"
#include "app/ReplayWatch.h"
#include "engine/content/ContentReader.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneLoadError.h"
#include "engine/store/KeyValueStore.h"
#include "frontend/SavePath.h"
#include "frontend/Screenshot.h"
#include "frontend/SdlContentReader.h"
#include "frontend/WindowApp.h"

namespace {
int UsageError(const std::string& message) {
    std::fprintf(stderr, "ballgame: %s (ballgame --help shows the usage)\n", message.c_str());
    return 2;
}

// --replay: a fresh store in memory, Home, level select, the level the replay names; one line of
// result. Its screenshots count frames from the level's first frame, as the replay's presses do.
int PlayReplayFile(const std::filesystem::path& content, const Options& options) {
    const std::string& file = *options.replay;
    std::string error;
    std::optional<InputScript> script = InputScript::Read(file, error);
    if (!script) return UsageError(error);
    std::optional<int> level = ReplayLevel(file, *script);
    if (!level)
        return UsageError(file + ": names no level (a \"# level N\" line or a levelNN.txt name)");
    std::unique_ptr<Engine> engine;
    try {
        engine = CreateGame(content, std::make_unique<KeyValueStore>());
    } catch (const SceneLoadError& e) {
        std::fprintf(stderr, "ballgame: %s\n", e.what());
        return 1;
    }
    int status = 0;
    long played = 0;
    auto shoot = [&](long frame) {
        played = frame + 1;
        PrintDigest(*engine, options, frame);
        for (const Screenshot& shot : options.screenshots)
            if (shot.frame == frame &&
                !SaveScreenshot(*engine, options.width, options.height, shot.file, error)) {
                std::fprintf(stderr, "ballgame: screenshot %s: %s\n", shot.file.c_str(),
                             error.c_str());
                status = 1;
            }
    };
    ReplayResult result =
        PlayReplay(*engine, *script, *level, script->LastFrame() + 60 * 60, shoot);
    std::printf("%s\n", DescribeReplay(result).c_str());
    for (const Screenshot& shot : options.screenshots)
        if (shot.frame >= played) {
            std::fprintf(stderr,
                         "ballgame: screenshot %s: frame %ld never came (the level ended after "
                         "%ld frames)\n",
                         shot.file.c_str(), shot.frame, played);
            status = 1;
        }
    ReleaseScreenshotRenderer();
    return result.complete ? status : 1;
}

bool LoadFirstScene(Engine& engine, const std::optional<std::string>& scene) {
    if (!scene) return engine.LoadSceneNow(0);
    // A whole number is a scene index; anything else (or a number too big) is a name. Only the
    // number's own parse is caught: a scene that fails to load says so itself.
    std::size_t used = 0;
    std::optional<int> index;
    try {
        index = std::stoi(*scene, &used);
    } catch (const std::logic_error&) {
    }
    if (index && used == scene->size()) return engine.LoadSceneNow(*index);
    return engine.LoadSceneNow(*scene);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::printf("%s\n", UsageText());
        return 0;
    }
    std::string error;
    std::optional<Options> options = ParseOptions(argc, argv, error);
    if (!options) return UsageError(error);
    // The window reads its content through SDL, which on Android opens the app's packed files.
    if (!options->headless && !options->replay)
        ContentFiles::SetReader(std::make_unique<SdlContentReader>());
    std::optional<InputScript> script;
    if (options->input) {
        script = InputScript::Read(*options->input, error);
        if (!script) return UsageError(error);
    }
    std::filesystem::path content = FindContentRoot(options->content, argv[0]);
    if (content.empty()) {
        std::fprintf(stderr, "ballgame: no content folder with a scenes.json found\n");
        return 1;
    }
    if (options->replay) return PlayReplayFile(content, *options);
    auto store = std::make_unique<KeyValueStore>(
        options->store ? std::filesystem::path(*options->store) : PlatformSavePath());
    store->Load();
    for (auto& [k, v] : options->setInts) store->SetInt(k, v);
    for (auto& [k, v] : options->setFloats) store->SetFloat(k, v);

    std::unique_ptr<Engine> engine;
    try {
        engine = CreateGame(content, std::move(store));
    } catch (const SceneLoadError& e) {
        std::fprintf(stderr, "ballgame: %s\n", e.what());
        return 1;
    }
    if (!LoadFirstScene(*engine, options->scene)) return 1;
    if (options->headless) return RunHeadless(*engine, *options, script ? &*script : nullptr);
    return RunWindowApp(*engine, options->width, options->height,
                        [content](int level) -> std::unique_ptr<WatchedRun> {
                            return ReplayWatch::Start(content, level);
                        });
}

/*
 * Steps the engine through a fixed number of frames, feeding it scripted presses and writing
 * traces, digests and screenshots as it goes. Within a frame the order is presses, engine step,
 * then output, so what is written shows the state after that frame. Failed or unreached
 * screenshots turn the exit status to 1 but do not stop the run.
 */
#include "app/HeadlessRunner.h"

#include <cstdio>
#include <iostream>

#include "engine/content/SceneDump.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "frontend/Screenshot.h"

namespace {
void Trace(Engine& engine, long frame) {
    Scene* s = engine.ActiveScene();
    std::fprintf(stderr, "frame %ld: scene %d '%s' time %.4f scale %.2f\n", frame,
                 s ? s->Index() : -1, s ? s->Name().c_str() : "", engine.Time().GameTime(),
                 engine.Time().Speed());
}
}  // namespace

void PrintDigest(Engine& engine, const Options& options, long frame) {
    // The first test also keeps a zero interval away from the modulo. With an interval of 10,
    // digests come after frames 9, 19 and so on.
    if (options.digestEvery <= 0 || (frame + 1) % options.digestEvery != 0) return;
    std::printf("digest %ld %016llx\n", frame,
                static_cast<unsigned long long>(SceneDigest(engine)));
}

int RunHeadless(Engine& engine, const Options& options, const InputScript* script) {
    int status = 0;
    long played = 0;
    for (long frame = 0; frame < options.frames; ++frame) {
        // Counted before the quit check, so after quitting in frame 4 it is 5, and a screenshot of
        // frame 5 is reported as never taken.
        played = frame + 1;
        if (script)
            for (const std::string& name : script->PressesAt(frame)) engine.QueuePressByName(name);
        engine.RunFrame(1.0 / 60.0);
        // Nothing here plays sounds or vibrates, so both lists are thrown away after each frame.
        engine.PlayedSounds().clear();
        engine.Vibrations().clear();
        if (options.trace) Trace(engine, frame);
        PrintDigest(engine, options, frame);
        for (const Screenshot& shot : options.screenshots) {
            if (shot.frame != frame) continue;
            std::string error;
            if (!SaveScreenshot(engine, options.width, options.height, shot.file, error)) {
                std::fprintf(stderr, "ballgame: screenshot %s: %s\n", shot.file.c_str(),
                             error.c_str());
                status = 1;
            }
        }
        if (engine.QuitRequested()) break;
    }
    for (const Screenshot& shot : options.screenshots)
        if (shot.frame >= played) {
            std::fprintf(
                stderr,
                "ballgame: screenshot %s: frame %ld never came (the run ended after %ld frames)\n",
                shot.file.c_str(), shot.frame, played);
            status = 1;
        }
    ReleaseScreenshotRenderer();
    // Both dumps show the state after the last frame played. They go to stdout, while the trace
    // and the messages go to stderr.
    if (options.printStore) std::cout << engine.Store().ToJson() << std::endl;
    if (options.dumpScene) std::cout << DumpSceneText(engine) << std::endl;
    return status;
}

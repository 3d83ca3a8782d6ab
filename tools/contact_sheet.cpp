// Draws a contact sheet of the levels: each level's three-star replay, opened from Home, caught at
// a few moments spread over its run, one row per level, so that every level's look can be judged
// at a glance (sky, backdrop, ground, hazards, buttons).
//
//   build/contact_sheet [--content DIR] [--out DIR] [--shots N] [--rows N] LEVEL|FROM-TO|all...
//
// Writes contact_FF-LL.png files of --rows levels each (6 by default) into --out (default
// contact_sheets/ in the working folder). The frames are the replay's own, so a sheet is the same
// from run to run.

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSetup.h"
#include "app/InputScript.h"
#include "app/ReplayRunner.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneLoadError.h"
#include "engine/store/KeyValueStore.h"
#include "frontend/PngFile.h"
#include "frontend/Screenshot.h"
#include "playtest/ToolArgs.h"

namespace {
constexpr int kShotWidth = 480, kShotHeight = 270;  // 16:9, as a phone held sideways

struct Options {
    ToolArgs common;
    std::filesystem::path out = "contact_sheets";
    int shots = 4;
    int rows = 6;
};

int Usage(const char* why) {
    std::fprintf(stderr,
                 "contact_sheet: %s\nusage: contact_sheet [--content DIR] [--out DIR] [--shots N] "
                 "[--rows N] LEVEL|FROM-TO|all...\n",
                 why);
    return 2;
}

// The frames to catch: the first second, then evenly over the rest of the replay.
std::vector<long> ShotFrames(long length, int shots) {
    std::vector<long> frames{60};
    for (int i = 1; i < shots; ++i) frames.push_back(60 + (length - 120) * i / (shots - 1));
    return frames;
}

// Plays the level's replay and copies its shots into row `row` of the sheet. False with the
// reason in `error`.
bool ShootLevel(const std::filesystem::path& content, int level, int shots, SDL_Surface* sheet,
                int row, std::string& error) {
    char name[32];
    std::snprintf(name, sizeof name, "level%02d.txt", level);
    std::optional<InputScript> script =
        InputScript::Read((content / "replays" / name).string(), error);
    if (!script) return false;
    std::unique_ptr<Engine> engine;
    try {
        engine = CreateGame(content, std::make_unique<KeyValueStore>());
    } catch (const SceneLoadError& e) {
        error = e.what();
        return false;
    }
    std::vector<long> frames = ShotFrames(script->LastFrame() + 60, shots);
    std::size_t next = 0;
    bool ok = true;
    PlayReplay(*engine, *script, level, script->LastFrame() + 60 * 60, [&](long frame) {
        if (next >= frames.size() || frame != frames[next]) return;
        SDL_Surface* shot = DrawScreenshot(*engine, kShotWidth, kShotHeight, error);
        if (!shot) {
            ok = false;
            return;
        }
        SDL_SetSurfaceBlendMode(shot, SDL_BLENDMODE_NONE);
        SDL_Rect to{static_cast<int>(next) * kShotWidth, row * kShotHeight, kShotWidth,
                    kShotHeight};
        SDL_BlitSurface(shot, nullptr, sheet, &to);
        ++next;
    });
    if (ok && next < frames.size()) {
        error = "the replay ended before frame " + std::to_string(frames[next]);
        ok = false;
    }
    return ok;
}

bool WriteSheet(const Options& o, const std::filesystem::path& content,
                const std::vector<int>& levels, std::string& error) {
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(
        0, kShotWidth * o.shots, kShotHeight * static_cast<int>(levels.size()), 32,
        SDL_PIXELFORMAT_ARGB8888);
    if (!sheet) {
        error = SDL_GetError();
        return false;
    }
    // A level that cannot be shot leaves its row (or the rest of it) black; the others still
    // show, and the reasons are reported together.
    std::string problems;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        std::string why;
        if (!ShootLevel(content, levels[i], o.shots, sheet, static_cast<int>(i), why))
            problems += (problems.empty() ? "" : "; ") +
                        ("level " + std::to_string(levels[i]) + ": " + why);
    }
    char name[48];
    std::snprintf(name, sizeof name, "contact_%02d-%02d.png", levels.front(), levels.back());
    std::filesystem::path file = o.out / name;
    bool saved = PngFile::Save(sheet, file.string(), error);
    if (saved) std::printf("%s\n", file.string().c_str());
    SDL_FreeSurface(sheet);
    if (!problems.empty()) error = saved ? problems : error + "; " + problems;
    return saved && problems.empty();
}
}  // namespace

int main(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (o.common.Take(argc, argv, i)) continue;
        if (a == "--out" && i + 1 < argc) {
            o.out = argv[++i];
        } else if (a == "--shots") {
            if (!TakeNumber(argc, argv, i, 2, o.shots)) return Usage("--shots takes a number >= 2");
        } else if (a == "--rows") {
            if (!TakeNumber(argc, argv, i, 1, o.rows)) return Usage("--rows takes a number >= 1");
        } else {
            return Usage(("unknown argument '" + a + "'").c_str());
        }
    }
    if (o.common.levels.empty()) return Usage("name the levels (N, N-M or all)");
    std::filesystem::path content = o.common.ContentRoot(argv[0]);
    if (content.empty()) return Usage("no content folder (give --content DIR)");
    std::error_code ec;
    std::filesystem::create_directories(o.out, ec);
    if (ec) return Usage(("cannot make " + o.out.string() + ": " + ec.message()).c_str());
    int status = 0;
    try {
        for (std::size_t first = 0; first < o.common.levels.size(); first += o.rows) {
            std::vector<int> levels(
                o.common.levels.begin() + first,
                o.common.levels.begin() + std::min(first + o.rows, o.common.levels.size()));
            std::string error;
            if (!WriteSheet(o, content, levels, error)) {
                std::fprintf(stderr, "contact_sheet: %s\n", error.c_str());
                status = 1;
            }
        }
    } catch (const SceneLoadError& e) {
        std::fprintf(stderr, "contact_sheet: %s\n", e.what());
        status = 1;
    }
    ReleaseScreenshotRenderer();
    return status;
}

// Frames drawn by the software renderer into PNG files and read back: what shows where, what
// does not show, the same pixels on every run, text in a real font, and the post effects.

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "frontend/Screenshot.h"
#include "tests/support/TestEngine.h"

namespace {
namespace fs = std::filesystem;

struct Rgb {
    int r, g, b;
};

// A PNG read back as RGBA bytes.
class Picture {
  public:
    explicit Picture(const fs::path& file) {
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        if (!loaded) return;
        surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
    }
    ~Picture() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool Loaded() const { return surface_ != nullptr; }
    int Width() const { return surface_->w; }
    Rgb At(int x, int y) const {
        auto* p = static_cast<Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    int Alpha(int x, int y) const {
        return static_cast<Uint8*>(surface_->pixels)[y * surface_->pitch + x * 4 + 3];
    }

  private:
    SDL_Surface* surface_ = nullptr;
};

// A folder of this run's pictures, removed when the tests end.
struct PictureFolder {
    fs::path path =
        fs::temp_directory_path() / ("ballgame-frontend-test-" + std::to_string(getpid()));
    PictureFolder() { fs::create_directories(path); }
    ~PictureFolder() { fs::remove_all(path); }
};

fs::path TempPng(const std::string& name) {
    static PictureFolder folder;
    return folder.path / (name + ".png");
}

fs::path Shoot(Engine& engine, const std::string& name, int w = 640, int h = 360) {
    fs::path file = TempPng(name);
    std::string error;
    EXPECT_TRUE(SaveScreenshot(engine, w, h, file.string(), error)) << error;
    return file;
}

void NoEffects(Engine& engine) {
    PostProfile& p = engine.Profile();
    p.bloom.active = p.vignette.active = p.chromaticAberration.active = false;
}

bool Near(Rgb a, Rgb b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// 640 x 360 pixels over 10 units: 36 pixels a unit, the origin at (320, 180).
const char* kScene = R"({"objects": [
  {"name": "Cam", "components": [{"type": "Camera", "viewHalfHeight": 5, "background": "#1B2240"}]},
  {"name": "Ball", "position": [2, 1], "components": [
     {"type": "SpriteRenderer", "shape": "ball", "color": "#E02020", "size": [1, 1]}]},
  {"name": "Hidden", "active": false, "position": [-3, 1], "components": [
     {"type": "SpriteRenderer", "shape": "square", "color": "#20E020", "size": [1, 1]}]},
  {"name": "Off", "position": [-3, -2], "components": [
     {"type": "SpriteRenderer", "shape": "square", "color": "#2020E0", "size": [1, 1], "enabled": false}]},
  {"name": "UI", "components": [{"type": "UiLayer"}], "children": [
     {"name": "Label", "components": [{"type": "UiRect", "anchor": [0, 1], "offset": [150, -60],
        "size": [280, 90]}, {"type": "TextLabel", "text": "HELLO", "fontSize": 64}]}]}
]})";
constexpr Rgb kBackground{0x1B, 0x22, 0x40};
}  // namespace

TEST(Screenshot, ShowsTheBackgroundAndTheBallButNotHiddenObjectsOrDisabledRenderers) {
    auto engine = MakeTestEngine();
    LoadText(*engine, kScene);
    NoEffects(*engine);
    Picture shot(Shoot(*engine, "probes"));
    ASSERT_TRUE(shot.Loaded());
    struct Probe {
        const char* what;
        int x, y;
        Rgb expected;
        int tolerance;
    } probes[] = {
        {"background in the bottom right corner", 637, 357, kBackground, 0},
        // The ball's art is shaded white, so its colour shows a little darker at the centre.
        {"the ball at its projected centre", 320 + 72, 180 - 36, {0xA8, 0x18, 0x18}, 40},
        {"no hidden object", 320 - 108, 180 - 36, kBackground, 0},
        {"no disabled renderer", 320 - 108, 180 + 72, kBackground, 0},
    };
    for (const Probe& p : probes) {
        Rgb got = shot.At(p.x, p.y);
        EXPECT_TRUE(Near(got, p.expected, p.tolerance))
            << p.what << ": got " << got.r << "," << got.g << "," << got.b;
        EXPECT_EQ(shot.Alpha(p.x, p.y), 255) << p.what;
    }
}

TEST(Screenshot, DrawsLabelsInARealFont) {
    auto engine = MakeTestEngine();
    LoadText(*engine, kScene);
    NoEffects(*engine);
    Picture shot(Shoot(*engine, "text"));
    ASSERT_TRUE(shot.Loaded());
    // The label's box in pixels (the screen is 0.5 pixels a logical unit): 15..155 x 7..52.
    int white = 0;
    for (int y = 7; y < 52; ++y)
        for (int x = 15; x < 155; ++x)
            if (Rgb c = shot.At(x, y); c.r > 200 && c.g > 200 && c.b > 200) ++white;
    EXPECT_GT(white, 150) << "the letters of HELLO";
    EXPECT_LT(white, 140 * 45 / 2) << "letters, not a filled box";
}

TEST(Screenshot, GivesTheSamePixelsFromRunToRun) {
    std::string files[2];
    for (int run = 0; run < 2; ++run) {
        ReleaseScreenshotRenderer();  // as a new process would start
        auto engine = MakeTestEngine();
        LoadText(*engine, kScene);
        RunFrames(*engine, 3);
        std::ifstream in(Shoot(*engine, "same" + std::to_string(run)), std::ios::binary);
        files[run].assign(std::istreambuf_iterator<char>(in), {});
    }
    ASSERT_FALSE(files[0].empty());
    EXPECT_TRUE(files[0] == files[1]);
}

TEST(Screenshot, ReportsAFileItCannotWrite) {
    auto engine = MakeTestEngine();
    LoadText(*engine, kScene);
    std::string error;
    EXPECT_FALSE(SaveScreenshot(*engine, 64, 64, "/nonexistent-folder/x.png", error));
    EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos) << error;
}

namespace {
// A white disc right of the centre on a dark background, for the post effects.
const char* kBright = R"({"objects": [
  {"name": "Cam", "components": [{"type": "Camera", "viewHalfHeight": 5, "background": "#202020"}]},
  {"name": "Disc", "position": [4, 0], "components": [
     {"type": "SpriteRenderer", "shape": "circle", "color": "#FFFFFF", "size": [2, 2]}]}
]})";

std::unique_ptr<Picture> PostShot(PostEffect PostProfile::*effect, float intensity) {
    auto engine = MakeTestEngine();
    LoadText(*engine, kBright);
    NoEffects(*engine);
    engine->Profile().*effect = {intensity > 0, intensity};
    auto shot = std::make_unique<Picture>(Shoot(*engine, "post"));
    EXPECT_TRUE(shot->Loaded());
    return shot;
}
}  // namespace

TEST(Screenshot, BloomGlowsAroundBrightShapesMoreAsIntensityGrows) {
    // Just outside the disc's edge (it spans x 428..500 at y 180).
    auto off = PostShot(&PostProfile::bloom, 0);
    auto game = PostShot(&PostProfile::bloom, 7.5f);
    auto strong = PostShot(&PostProfile::bloom, 10);
    EXPECT_EQ(off->At(508, 180).r, 0x20);
    EXPECT_GT(game->At(508, 180).r, 0x20 + 10);
    EXPECT_GT(strong->At(508, 180).r, game->At(508, 180).r);
    EXPECT_EQ(game->At(2, 2).r, 0x20) << "no glow far from it";
}

TEST(Screenshot, VignetteDarkensTheCornersOnly) {
    auto shot = PostShot(&PostProfile::vignette, 0.17f);
    EXPECT_LT(shot->At(1, 1).r, 0x20 * 2 / 3);
    EXPECT_EQ(shot->At(320, 180).r, 0x20);
}

TEST(Screenshot, ChromaticAberrationFringesEdgesWithColour) {
    // At the disc's outer edge white splits into channels; with the effect off it stays grey.
    auto fringe = [](const Picture& shot) {
        int most = 0;
        for (int x = 495; x < 506; ++x) {
            Rgb c = shot.At(x, 180);
            most = std::max(most, std::abs(c.r - c.b));
        }
        return most;
    };
    EXPECT_LE(fringe(*PostShot(&PostProfile::chromaticAberration, 0)), 2);
    EXPECT_GT(fringe(*PostShot(&PostProfile::chromaticAberration, 0.2f)), 40);
}

/*
 * Brings up SDL's video, window, renderer, gamepads and sound, then loops: queued events first,
 * then one frame, then a sleep if the pacer asks for it. A normal frame runs the engine, plays its
 * sounds and vibrations, builds the draw list and presents it. While a recorded run is being
 * watched, WatchFrame takes the frame's place and the player's own engine stands still. Open must
 * have succeeded before Run, since the loop uses the window, the renderer and frame_ without
 * checking them.
 */
#include "frontend/GameWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "frontend/FrameRenderer.h"
#include "frontend/PngFile.h"
#include "frontend/Scenery.h"

namespace {
// Called before SDL's video starts and the window is made, so that both find the hints already
// set.
void SetPlatformHints() {
    // Touches arrive as finger events only; copies as mouse clicks would press buttons twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Android: Back comes to the game (as SDLK_AC_BACK) instead of closing it; landscape only.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
}

// Seconds from an arbitrary start: only the difference between two readings means anything.
double Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}
}  // namespace

GameWindow::GameWindow(Engine& engine, WatchedRunMaker makeWatch)
    : engine_(engine), makeWatch_(std::move(makeWatch)) {}

// Takes things down in the reverse order of their making: the vibrator closes before its subsystem
// quits, and frame_ goes before the renderer it draws with. The checks and the started flags let
// this undo an Open that stopped halfway.
GameWindow::~GameWindow() {
    sound_.Close();
    haptics_.reset();
    if (startedPads_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC);
    frame_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (startedVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GameWindow::Open(int width, int height, std::string& error) {
    SetPlatformHints();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return false;
    }
    startedVideo_ = true;
    // Gamepads and the vibrator are extras: without them the game plays as ever.
    startedPads_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC) == 0;
    // Made even when the pads did not start, so that the engine's pending vibrations are still
    // taken each frame.
    haptics_ = std::make_unique<Haptics>(startedPads_);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#ifdef __ANDROID__
    // The whole screen, immersive: SDL's activity hides the system bars of a fullscreen window.
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
#endif
    window_ = SDL_CreateWindow("Ballgame", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, flags);
    if (!window_) {
        error = std::string("no window: ") + SDL_GetError();
        return false;
    }
    renderer_ = SDL_CreateRenderer(
        window_, -1,
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
    // The software fallback is asked for without vsync, so there the sleep in Run has to hold the
    // pace.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        error = std::string("no renderer: ") + SDL_GetError();
        return false;
    }
    frame_ = std::make_unique<FrameRenderer>(renderer_);
    sound_.Open();
    ReadRefreshRate();
    return true;
}

// When the display or its mode cannot be read, the pacer keeps the rate it had.
void GameWindow::ReadRefreshRate() {
    SDL_DisplayMode mode;
    int display = SDL_GetWindowDisplayIndex(window_);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0)
        pacer_.SetRefresh(mode.refresh_rate);
}

// In window units, as mouse events use, not in pixels: on a high-DPI display a window 1280 units
// wide may have 2560 pixels across.
Vec2 GameWindow::WindowSize() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

bool GameWindow::Run() {
    while (HandleEvents() && !engine_.QuitRequested()) {
        // The wait is given no event to fill, so what wakes it stays queued for HandleEvents, the
        // one place that clears inBackground_.
        if (inBackground_) {
            // Nothing is shown: wait for the app to come back rather than spin.
            SDL_WaitEventTimeout(nullptr, 100);
            continue;
        }
        Frame();
        // Rounded to whole milliseconds: a wait of 0.0042 s sleeps for 4 ms.
        if (double wait = pacer_.WaitAfterPresent(Now()); wait > 0)
            SDL_Delay(static_cast<Uint32>(std::lround(wait * 1000)));
    }
    return engine_.Store().Save();
}

bool GameWindow::HandleEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        // Done ahead of the watching check, so a move to another display counts during a watched
        // run too.
        if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
            ReadRefreshRate();
        // Checked anew for each event: once a tap has ended the run, the events behind it in the
        // queue go to input_. The release of that tap does nothing there, as its press was never
        // recorded.
        if (watching_ && WatchEvent(e)) continue;
        switch (input_.Handle(e, engine_, WindowSize())) {
            case WindowRequest::Quit:
                return false;
            case WindowRequest::ToggleFullscreen:
                ToggleFullscreen();
                break;
            case WindowRequest::Screenshot:
                // Only noted here: the picture can be read once the next frame is drawn.
                shotWanted_ = true;
                break;
            case WindowRequest::Background:
                inBackground_ = true;
                sound_.SetPaused(true);
                break;
            case WindowRequest::Foreground:
                inBackground_ = false;
                sound_.SetPaused(false);
                break;
            case WindowRequest::ResetTextures:
                frame_->ResetTextures();
                break;
            case WindowRequest::None:
                break;
        }
    }
    return true;
}

// While a run is watched, a tap, a click, a key or a gamepad button ends it (back to level
// select, which never left); nothing reaches the game underneath.
bool GameWindow::WatchEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
            // A key still held from before the run began must not end it.
            if (e.key.repeat) return true;
            [[fallthrough]];
        case SDL_MOUSEBUTTONDOWN:
        case SDL_FINGERDOWN:
        case SDL_CONTROLLERBUTTONDOWN:
            watching_.reset();
            return true;
        case SDL_MOUSEBUTTONUP:
        case SDL_FINGERUP:
        case SDL_KEYUP:
        case SDL_MOUSEMOTION:
        case SDL_FINGERMOTION:
            return true;
        // Quit, window and background events still go to input_, so the app can be closed or sent
        // away during a run.
        default:
            return false;
    }
}

// Advances the run in whole recorded frames, however fast the display is: at 144 Hz one step falls
// due every two or three pictures.
void GameWindow::WatchFrame() {
    constexpr double kStep = 1.0 / 60.0;  // the run was recorded in frames of 1/60 s
    // At most four steps of time are kept: after a stall of one second the clock holds 4/60 s and
    // the rest is dropped, so the run slows instead of racing to catch up.
    watchClock_ = std::min(watchClock_ + pacer_.Tick(Now()), 4 * kStep);
    bool alive = true;
    while (alive && watchClock_ >= kStep) {
        alive = watching_->Step();
        watchClock_ -= kStep;
    }
    Engine& shown = watching_->Shown();
    shown.PlayedSounds().clear();  // watched in silence: the menus' music goes on
    shown.Vibrations().clear();
    Scene* scene = shown.ActiveScene();
    Vec2 pixels = frame_->OutputSize();
    if (scene && pixels.x >= 1 && pixels.y >= 1) {
        WorldView view = FindView(*scene, pixels);
        list_.sceneryLayers = SceneryLayersFor(engine_.Profile());
        // The interpolation factor is 1, unlike in Frame, because the run moves in whole steps.
        BuildDrawList(*scene, view, 1, shown.Time().GameTime(), list_);
        AddWatchOverlay(pixels);
        frame_->Draw(list_, engine_.Profile());
        SDL_RenderPresent(renderer_);
    }
    // Let go only now, because `shown` and `scene` belong to the run and its last picture had to
    // be drawn first.
    if (!alive) watching_.reset();
}

// A "REPLAY" badge at the top and a bar of the run's progress under it, in the UI's own look.
void GameWindow::AddWatchOverlay(Vec2 pixels) {
    // Static because the draw commands keep pointers to these strings, which are read after this
    // method returns.
    static const std::string kRounded = "rounded", kBadge = "REPLAY";
    // Positions are for a screen 720 units high: at 1080 pixels a unit is 1.5, so the badge's
    // centre at 60 lands on pixel 90.
    float unit = pixels.y / 720;
    auto box = [&](Vec2 centre, Vec2 size, Color colour) {
        DrawCommand& c = list_.ui.emplace_back();
        c.shape = &kRounded;
        c.centre = centre * unit;
        c.size = size * unit;
        c.color = colour;
    };
    float cx = pixels.x / unit / 2;
    box({cx, 60}, {220, 64}, {0.9f, 0.2f, 0.25f, 0.9f});
    DrawCommand& t = list_.ui.emplace_back();
    t.kind = DrawKind::Text;
    t.text = &kBadge;
    t.centre = Vec2{cx, 60} * unit;
    t.size = Vec2{200, 56} * unit;
    t.fontPixels = 36 * unit;
    t.color = {1, 1, 1, 1};
    float share = std::clamp(watching_->Progress(), 0.0f, 1.0f);
    // The track is 12 units wider and 8 higher than the full bar, which leaves a rim of 6 at the
    // ends and 4 above and below.
    box({cx, 112}, {412, 16}, {0, 0, 0, 0.5f});
    // Boxes are placed by their centre, so it moves as the bar grows: at a share of 0.25 the bar
    // is 100 wide around cx - 150, and its left end stays at cx - 200.
    if (share > 0) box({cx - 200 + 200 * share, 112}, {400 * share, 8}, {1, 1, 1, 0.85f});
}

void GameWindow::Frame() {
    if (!watching_ && makeWatch_)
        if (std::optional<int> level = engine_.TakeWatchRequest()) {
            watching_ = makeWatch_(*level);
            // Time left over from an earlier run must not step this one.
            watchClock_ = 0;
        }
    if (watching_) {
        WatchFrame();
        return;
    }
    const Clock& clock = engine_.Time();
    // Read before RunFrame, which moves the clock on; the values before and after together give
    // the number of fixed steps run.
    float alphaBefore = clock.InterpolationAlpha();
    engine_.RunFrame(pacer_.Tick(Now()));
    saveNotice_.Watch(engine_.Store(), Now());
    sound_.PlayPending(engine_);
    if (haptics_) haptics_->PlayPending(engine_);
    // Fetched after RunFrame, since the frame may have changed the scene.
    Scene* scene = engine_.ActiveScene();
    if (!scene) return;
    int steps = CameraSmoother::StepsRun(alphaBefore, clock.InterpolationAlpha(),
                                         clock.FrameSeconds(), clock.FixedStep());
    Vec2 pixels = frame_->OutputSize();
    if (pixels.x < 1 || pixels.y < 1) return;  // minimised: nothing to draw on
    WorldView view = FindView(*scene, pixels);
    view.centre = camera_.Update(scene, view.centre, steps, clock.InterpolationAlpha());
    // Comes before the draw list is built, so that a pressed button looks pressed in this very
    // frame.
    input_.UpdateHeld(engine_, WindowSize());
    list_.sceneryLayers = SceneryLayersFor(engine_.Profile());
    BuildDrawList(*scene, view, clock.InterpolationAlpha(), clock.GameTime(), list_);
    saveNotice_.AddTo(list_, pixels, Now());
    frame_->Draw(list_, engine_.Profile());
    // Read before the present, after which SDL no longer promises what the back buffer holds.
    if (shotWanted_) SaveShot();
    SDL_RenderPresent(renderer_);
}

void GameWindow::SaveShot() {
    shotWanted_ = false;
    std::string file;
    // Looks for the first free number, from ballgame-001.png on. The counter is kept between
    // shots, so later ones start where the last stopped; from 100000 on the name is taken even if
    // it exists.
    do {
        char name[32];
        std::snprintf(name, sizeof name, "ballgame-%03d.png", ++shotCounter_);
        file = name;
    } while (std::filesystem::exists(file) && shotCounter_ < 100000);
    Vec2 size = frame_->OutputSize();
    int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    std::string error;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = false;
    if (!s || SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels,
                                   s->pitch) != 0)
        error = std::string("could not read the screen: ") + SDL_GetError();
    else
        ok = PngFile::Save(s, file, error);
    if (s) SDL_FreeSurface(s);
    if (ok)
        std::fprintf(stderr, "ballgame: saved %s\n", file.c_str());
    else
        std::fprintf(stderr, "ballgame: screenshot %s: %s\n", file.c_str(), error.c_str());
}

void GameWindow::ToggleFullscreen() {
    // The desktop flag includes SDL's plain fullscreen bit, so either kind of full screen counts
    // as full.
    bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

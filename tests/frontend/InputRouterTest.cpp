// Clicks, touches and keys fed as synthetic SDL events through the router the window uses, and
// the handlers they reach after the engine's next frame.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/builtin/MakeEngine.h"
#include "engine/ui/UiElements.h"
#include "frontend/InputRouter.h"
#include "tests/support/TestEngine.h"

namespace {
// Feeds hand-made SDL events to an InputRouter over a screen of seven buttons and reads the
// counters that the buttons' handlers raise. Send returns the router's window request at once,
// while an ordinary press is counted only after Frame has run the engine, so the tests send, step
// and then compare. Going to the background is the exception and presses the pause button inside
// Send. Event positions run downwards from the top edge but button offsets run upwards, so the
// button at offset y 620 is clicked at 720 - 620 = 100.
constexpr Vec2 kWindow{1280, 720};

// Counts the presses of each button it is bound to by the handler's name.
class PressLog : public Component {
  public:
    // The counts belong to one loaded scene. Loading the buttons again makes a new component that
    // starts from zero, so log has to be fetched again too.
    int menu = 0, jump = 0, under = 0, over = 0, off = 0, hidden = 0, back = 0, pause = 0;
    // The scene text binds to these names: "Log:PressLog.Menu" is the object Log, its component
    // PressLog and the handler Menu. A handler renamed here must be renamed in kButtons as well.
    static void Describe(FieldTable<PressLog>& t) {
        t.Handler("Menu", std::function<void(PressLog&)>([](PressLog& p) { ++p.menu; }));
        t.Handler("Jump", std::function<void(PressLog&)>([](PressLog& p) { ++p.jump; }));
        t.Handler("Under", std::function<void(PressLog&)>([](PressLog& p) { ++p.under; }));
        t.Handler("Over", std::function<void(PressLog&)>([](PressLog& p) { ++p.over; }));
        t.Handler("Off", std::function<void(PressLog&)>([](PressLog& p) { ++p.off; }));
        t.Handler("Hidden", std::function<void(PressLog&)>([](PressLog& p) { ++p.hidden; }));
        t.Handler("Back", std::function<void(PressLog&)>([](PressLog& p) { ++p.back; }));
        t.Handler("Pause", std::function<void(PressLog&)>([](PressLog& p) {
                      ++p.pause;
                      // Leaves a mark in the engine's store, by which the background test can tell
                      // from the saved file that this handler ran before the save.
                      p.Store().SetInt("PausedBy", 1);
                  }));
    }
};

// Buttons at pixel centres of a 1280 x 720 window (logical units are pixels there, y up).
const char* kButtons = R"({"objects": [
  {"name": "Log", "components": [{"type": "PressLog"}]},
  {"name": "Screen", "components": [{"type": "UiLayer"}], "children": [
    {"name": "Menu", "components": [{"type": "UiRect", "anchor": [0, 0], "offset": [100, 620], "size": [160, 80]},
       {"type": "Button", "onPress": ["Log:PressLog.Menu"]}]},
    {"name": "Jump", "components": [{"type": "UiRect", "anchor": [0, 0], "offset": [1180, 100], "size": [160, 160]},
       {"type": "Button", "pressOnDown": true, "shortcut": "jump", "onPress": ["Log:PressLog.Jump"]}]},
    {"name": "Under", "components": [{"type": "UiRect", "anchor": [0, 0], "offset": [640, 360], "size": [300, 300]},
       {"type": "Button", "onPress": ["Log:PressLog.Under"]}]},
    {"name": "Over", "components": [{"type": "UiRect", "anchor": [0, 0], "offset": [640, 360], "size": [100, 100]},
       {"type": "Button", "onPress": ["Log:PressLog.Over"]}]},
    {"name": "Off", "components": [{"type": "UiRect", "anchor": [0, 0], "offset": [100, 100], "size": [100, 100]},
       {"type": "Button", "interactable": false, "onPress": ["Log:PressLog.Off"]}]},
    {"name": "Hidden", "active": false, "components": [{"type": "UiRect", "anchor": [0, 0], "offset": [400, 100], "size": [100, 100]},
       {"type": "Button", "onPress": ["Log:PressLog.Hidden"]}]},
    {"name": "PauseButton", "components": [{"type": "UiRect", "anchor": [0, 0], "offset": [1220, 660], "size": [80, 80]},
       {"type": "Button", "shortcut": "back", "onPress": ["Log:PressLog.Pause"]}]}
  ]}]})";

// Gives each test its own engine, scene and router, since googletest builds a new fixture object
// for every test.
class InputRouterTest : public ::testing::Test {
  protected:
    void SetUp() override { Load(MakeTestEngine()); }
    // Replaces the engine and points scene and log into the new one. The router is kept, as it is
    // handed the engine with every event.
    void Load(std::unique_ptr<Engine> e) {
        engine = std::move(e);
        // Must come before the scene is loaded, because the text names this component type.
        engine->Registry().Register<PressLog>("PressLog");
        scene = &LoadText(*engine, kButtons);
        log = &ComponentOn<PressLog>(*scene, "Log");
    }

    // The result matters only for events that concern the window or the application; Mouse and
    // Finger drop it.
    WindowRequest Send(const SDL_Event& e) { return router.Handle(e, *engine, kWindow); }
    // Takes window pixels. The default device 0 stands for a real mouse, while SDL_TOUCH_MOUSEID
    // marks a mouse event that SDL made from a touch.
    void Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        Send(e);
    }
    // Both events arrive without a frame between them, and the caller still has to run one before
    // the press is counted.
    void Click(int x, int y) {
        Mouse(SDL_MOUSEBUTTONDOWN, x, y);
        Mouse(SDL_MOUSEBUTTONUP, x, y);
    }
    void Finger(Uint32 type, SDL_FingerID id, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        // SDL reports touches as fractions of the window, so pixel 1180 of 1280 is sent as about
        // 0.92.
        e.tfinger.x = x / kWindow.x;
        e.tfinger.y = y / kWindow.y;
        Send(e);
    }
    // Sends the key going down and never its release, so whatever a test counts comes from the
    // key-down alone. The repeat flag imitates a key that is being held.
    WindowRequest Key(SDL_Keycode key, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        return Send(e);
    }
    void Frame() { RunFrames(*engine, 1); }

    // Owns what scene and log point to, so both pointers are stale once Load has replaced the
    // engine.
    std::unique_ptr<Engine> engine;
    Scene* scene = nullptr;
    PressLog* log = nullptr;
    InputRouter router;
};
}  // namespace

TEST_F(InputRouterTest, AClickOnAButtonPressesItOnceWhenReleasedInsideIt) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    Frame();
    EXPECT_EQ(log->menu, 0) << "a menu button waits for the release";
    // The release is a few pixels away from the press but still inside the button, which covers x
    // 20 to 180 and y 60 to 140 in window pixels.
    Mouse(SDL_MOUSEBUTTONUP, 110, 95);
    EXPECT_EQ(log->menu, 0) << "presses run in the engine's next frame";
    Frame();
    EXPECT_EQ(log->menu, 1);
    // A second frame shows that the press was used up by the first one.
    Frame();
    EXPECT_EQ(log->menu, 1);
}

TEST_F(InputRouterTest, ReleasingOutsideTheButtonOrOnAnotherPressesNothing) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    Mouse(SDL_MOUSEBUTTONUP, 640, 360);
    // The same drag the other way round. Under and Over both cover this point, so the sum below
    // includes both.
    Mouse(SDL_MOUSEBUTTONDOWN, 640, 360);
    Mouse(SDL_MOUSEBUTTONUP, 100, 100);
    Frame();
    EXPECT_EQ(log->menu + log->over + log->under, 0);
}

TEST_F(InputRouterTest, OnlyTheTopmostActiveInteractableButtonIsPressed) {
    struct Case {
        const char* what;
        int x, y;
        // A pointer to member lets each row name the counter it checks.
        int PressLog::*counter;
        int expected;
    } cases[] = {
        {"the button on top", 640, 360, &PressLog::over, 1},
        {"the one under where the top one ends", 760, 360, &PressLog::under, 1},
        {"not interactable", 100, 620, &PressLog::off, 0},
        {"hidden", 400, 620, &PressLog::hidden, 0},
    };
    // The counters are not reset between rows; each row reads a different one, so the expected
    // values are totals as well.
    for (const Case& c : cases) {
        Click(c.x, c.y);
        Frame();
        EXPECT_EQ(log->*c.counter, c.expected) << c.what;
    }
    // The one press comes from the click at x 760, outside Over's 590 to 690. The click at 640
    // lies inside both buttons and would have made this 2.
    EXPECT_EQ(log->under, 1) << "the covered button did not also fire";
}

TEST_F(InputRouterTest, PressOnDownButtonsFireAtTouchDownAndNotAgainOnRelease) {
    Finger(SDL_FINGERDOWN, 7, 1180, 620);
    Frame();
    EXPECT_EQ(log->jump, 1);
    // The release carries the same finger id at the same place, so it would count as a full click
    // on a button that waits for the release.
    Finger(SDL_FINGERUP, 7, 1180, 620);
    Frame();
    EXPECT_EQ(log->jump, 1);
}

TEST_F(InputRouterTest, SeveralFingersWorkAtOnceAndTouchCopiesAsMouseAreIgnored) {
    Finger(SDL_FINGERDOWN, 1, 100, 100);   // on the menu button, held
    Finger(SDL_FINGERDOWN, 2, 1180, 620);  // jump while the first finger stays down
    // SDL can repeat a touch as mouse events. If the router took this pair for a click, the menu
    // count below would be 1 while the finger is still down.
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 100, SDL_TOUCH_MOUSEID);
    Mouse(SDL_MOUSEBUTTONUP, 100, 100, SDL_TOUCH_MOUSEID);
    Frame();
    EXPECT_EQ(log->jump, 1);
    EXPECT_EQ(log->menu, 0);
    // Brings each button's held flag up to date with the pointers that are down, so it is called
    // again after the fingers lift, before the flag is read.
    router.UpdateHeld(*engine, kWindow);
    EXPECT_TRUE(ComponentOn<Button>(*scene, "Menu").held) << "the finger holding it shows";
    // The fingers lift in the opposite order to their landing, so each release has to be matched
    // to its button by finger id.
    Finger(SDL_FINGERUP, 2, 1180, 620);
    Finger(SDL_FINGERUP, 1, 100, 100);
    Frame();
    EXPECT_EQ(log->menu, 1);
    EXPECT_EQ(log->jump, 1);
    router.UpdateHeld(*engine, kWindow);
    EXPECT_FALSE(ComponentOn<Button>(*scene, "Menu").held);
}

TEST_F(InputRouterTest, KeysPressTheButtonsWithTheirShortcut) {
    struct Case {
        SDL_Keycode key;
        bool repeat;
        // Running totals, not the change each key makes: three jump keys give 1, 2, 3, the
        // repeated space leaves 3, and the last key moves neither count.
        int jumps, backs;
    } cases[] = {
        {SDLK_SPACE, false, 1, 0},   {SDLK_UP, false, 2, 0},     {SDLK_w, false, 3, 0},
        {SDLK_SPACE, true, 3, 0},    {SDLK_ESCAPE, false, 3, 1}, {SDLK_p, false, 3, 2},
        {SDLK_AC_BACK, false, 3, 3}, {SDLK_x, false, 3, 3},
    };
    for (const Case& c : cases) {
        Key(c.key, c.repeat);
        Frame();
        EXPECT_EQ(log->jump, c.jumps) << SDL_GetKeyName(c.key);
        EXPECT_EQ(log->pause, c.backs) << SDL_GetKeyName(c.key);
    }
    // Window requests come straight back from the router, so no frame is needed here.
    EXPECT_EQ(Key(SDLK_F11), WindowRequest::ToggleFullscreen);
    EXPECT_EQ(Key(SDLK_F12), WindowRequest::Screenshot);
}

TEST_F(InputRouterTest, AGamepadsAJumpsAndItsStartAndBGoBack) {
    struct Case {
        Uint8 button;
        // Running totals again: the last row repeats 1 and 2 because its button presses nothing.
        int jumps, backs;
    } cases[] = {{SDL_CONTROLLER_BUTTON_A, 1, 0},
                 {SDL_CONTROLLER_BUTTON_START, 1, 1},
                 {SDL_CONTROLLER_BUTTON_B, 1, 2},
                 {SDL_CONTROLLER_BUTTON_X, 1, 2}};
    for (const Case& c : cases) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.button = c.button;
        Send(e);
        Frame();
        // Converted to int because a Uint8 would be printed as a character.
        EXPECT_EQ(log->jump, c.jumps) << int(c.button);
        EXPECT_EQ(log->pause, c.backs) << int(c.button);
    }
}

TEST_F(InputRouterTest, GoingToTheBackgroundPausesAtOnceAndSavesTheStore) {
    namespace fs = std::filesystem;
    fs::path file = fs::temp_directory_path() / "ballgame-frontend-background-store.json";
    // A file left by an earlier run would make the exists check below pass without any save.
    fs::remove(file);
    // Swaps the engine from SetUp for one whose store is backed by a file, so that there is
    // something to save to.
    Load(MakeEngine(BALLGAME_TEST_DIR "/../content", std::make_unique<KeyValueStore>(file)));
    SDL_Event e{};
    e.type = SDL_APP_WILLENTERBACKGROUND;
    EXPECT_EQ(Send(e), WindowRequest::Background);
    EXPECT_EQ(log->pause, 1) << "paused without waiting for another frame";
    EXPECT_TRUE(fs::exists(file));
    // A second store on the same file reads what reached the disk, not what the engine holds in
    // memory. Finding PausedBy there proves that the pause ran before the save.
    KeyValueStore saved(file);
    saved.Load();
    EXPECT_EQ(saved.GetInt("PausedBy"), 1);
    e.type = SDL_APP_DIDENTERBACKGROUND;
    EXPECT_EQ(Send(e), WindowRequest::None) << "one background, one pause";
    EXPECT_EQ(log->pause, 1);
    e.type = SDL_APP_DIDENTERFOREGROUND;
    EXPECT_EQ(Send(e), WindowRequest::Foreground);
    // Runs a frame so that a press still waiting in the engine would show up in the count.
    Frame();
    EXPECT_EQ(log->pause, 1) << "coming back leaves the game paused";
    fs::remove(file);
}

TEST_F(InputRouterTest, QuitAndWindowCloseEndTheLoop) {
    SDL_Event e{};
    e.type = SDL_QUIT;
    EXPECT_EQ(Send(e), WindowRequest::Quit);
    // SDL delivers a close as one kind of window event, so the kind has to be set along with the
    // type.
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    EXPECT_EQ(Send(e), WindowRequest::Quit);
}

TEST_F(InputRouterTest, AFingerThatWentDownInAnotherScenePressesNothing) {
    Mouse(SDL_MOUSEBUTTONDOWN, 100, 100);
    // The new scene has the same button under the same point, so a release matched by position or
    // name alone would press it.
    scene = &LoadText(*engine, kButtons);  // the same screen loaded anew
    log = &ComponentOn<PressLog>(*scene, "Log");
    Mouse(SDL_MOUSEBUTTONUP, 100, 100);
    Frame();
    EXPECT_EQ(log->menu, 0);
}

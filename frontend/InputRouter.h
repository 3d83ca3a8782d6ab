#pragma once
// Turns SDL's touches, clicks and keys into presses of the engine's buttons, as people expect on
// a phone: a menu button fires when the finger lifts inside the button it went down on, a
// press-on-down button (the jump) fires at once; every finger is followed on its own. Keys on a
// desktop and a gamepad's buttons stand for the buttons with a shortcut. The window loop and the
// tests both feed events through Handle, so the tests check exactly what a player gets.

#include <SDL.h>

#include <cstdint>
#include <string_view>
#include <vector>

#include "common/Vec.h"

class Button;
class Engine;
class Scene;

enum class WindowRequest {
    None,
    Quit,
    ToggleFullscreen,
    Screenshot,
    Background,     // the app was sent to the background (already paused and saved)
    Foreground,     // and came back
    ResetTextures,  // the renderer lost its textures
};

class InputRouter {
  public:
    // Queues the presses the event makes (the engine carries them out in its next frame) and
    // says what the window itself should do. `window` is the window's size in the units of
    // mouse coordinates.
    WindowRequest Handle(const SDL_Event& e, Engine& engine, Vec2 window);

    // Marks as held the buttons that a finger went down on and still covers, for the pressed
    // look; once a frame, before drawing.
    void UpdateHeld(Engine& engine, Vec2 window);

    // A running level pauses (its pause button is pressed and the frame run) and the store is
    // saved at once: the system may end a background app without a word.
    static void EnterBackground(Engine& engine);

    // The active, interactable button with that shortcut that is topmost on screen.
    static Button* ShortcutButton(const Scene& scene, std::string_view shortcut);

  private:
    struct Pointer {
        bool mouse = false;
        SDL_FingerID finger = 0;
        Vec2 at;                 // 0..1 across and down the window
        Button* down = nullptr;  // compared only, never used after a scene change
    };

    void Down(Engine& engine, Pointer p, Vec2 window);
    void Move(bool mouse, SDL_FingerID finger, Vec2 at);
    void Up(Engine& engine, bool mouse, SDL_FingerID finger, Vec2 at, Vec2 window);
    WindowRequest Key(const SDL_KeyboardEvent& k, Engine& engine);
    void PadButton(Uint8 button, Engine& engine);
    void ForgetStaleScene(Engine& engine);

    std::vector<Pointer> pointers_;
    std::uint64_t sceneLoads_ = 0;
    bool background_ = false;
};

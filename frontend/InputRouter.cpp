/*
 * Follows the mouse and each finger from press to release and queues presses of the engine's
 * buttons; keys and gamepad buttons reach them through shortcut names instead. Handle takes one
 * SDL event at a time and returns what is left for the window to do. The button under a press is
 * remembered with its pointer, and forgotten when the engine has loaded another scene, since the
 * old button may be gone.
 */
#include "frontend/InputRouter.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UiElements.h"
#include "engine/ui/UiLayout.h"

namespace {
// `at` runs from 0 to 1 with y downwards, while the layout's y runs upwards: on a UI screen of
// 1280 by 720, {0.25, 0.1} becomes {320, 648}. A window without area hits nothing.
Button* HitAt(const Scene& scene, Vec2 at, Vec2 window) {
    if (window.x <= 0 || window.y <= 0) return nullptr;
    Vec2 screen = UiLayout::ScreenSize(window.x / window.y);
    return UiLayout::HitTest(scene, screen, {at.x * screen.x, (1 - at.y) * screen.y});
}

// Brings mouse positions to the 0 to 1 range that finger events already have; the floor of 1
// avoids a division by zero.
Vec2 MouseAt(int x, int y, Vec2 window) {
    return {static_cast<float>(x) / std::max(1.0f, window.x),
            static_cast<float>(y) / std::max(1.0f, window.y)};
}

struct KeyRole {
    SDL_Keycode key;
    const char* shortcut;
};
constexpr KeyRole kKeyRoles[] = {
    {SDLK_SPACE, "jump"},  {SDLK_UP, "jump"}, {SDLK_w, "jump"},
    {SDLK_ESCAPE, "back"}, {SDLK_p, "back"},  {SDLK_AC_BACK, "back"},
};

// A gamepad's buttons: A jumps; Start pauses and resumes, B goes back, as Escape does.
struct PadRole {
    Uint8 button;
    const char* shortcut;
};
constexpr PadRole kPadRoles[] = {
    {SDL_CONTROLLER_BUTTON_A, "jump"},
    {SDL_CONTROLLER_BUTTON_START, "back"},
    {SDL_CONTROLLER_BUTTON_B, "back"},
};
}  // namespace

Button* InputRouter::ShortcutButton(const Scene& scene, std::string_view shortcut) {
    std::vector<SceneObject*> order = UiLayout::DrawOrder(scene);
    // Walked from the back, as what is drawn last lies on top: with a dialog open, "back" finds
    // the dialog's button before one beneath it.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Button* b = (*it)->Get<Button>();
        if (b && b->interactable && b->shortcut == shortcut) return b;
    }
    return nullptr;
}

void InputRouter::EnterBackground(Engine& engine) {
    if (Scene* scene = engine.ActiveScene()) {
        for (Button* b : scene->ComponentsOf<Button>()) {
            if (b->Object().Name() != "PauseButton" || b->shortcut != "back" ||
                !b->Object().IsShownInTree() || !b->interactable)
                continue;
            engine.QueuePress(*b);
            // A frame of no time carries the press out now; the app may not run another.
            engine.RunFrame(0);
            // Leaves the loop at once, because the frame just run may have changed the scene whose
            // buttons are being walked.
            break;
        }
    }
    // Saved after the pause, so that whatever the press changed is included, and also when there
    // was nothing to pause.
    engine.Store().Save();
}

void InputRouter::ForgetStaleScene(Engine& engine) {
    // A reloaded scene can take the old one's address, so the load count tells them apart.
    if (engine.SceneLoads() == sceneLoads_) return;
    sceneLoads_ = engine.SceneLoads();
    // The pointers themselves stay, so a finger held across a load is still followed, but its
    // release presses nothing.
    for (Pointer& p : pointers_) p.down = nullptr;
}

WindowRequest InputRouter::Handle(const SDL_Event& e, Engine& engine, Vec2 window) {
    ForgetStaleScene(engine);
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            return WindowRequest::Quit;
        case SDL_WINDOWEVENT:
            return e.window.event == SDL_WINDOWEVENT_CLOSE ? WindowRequest::Quit
                                                           : WindowRequest::None;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            // SDL announces the move twice, before and after; only the first of the two pauses and
            // saves.
            if (background_) return WindowRequest::None;
            background_ = true;
            // Releases may not arrive while the app is away, so no press is carried over.
            pointers_.clear();
            EnterBackground(engine);
            return WindowRequest::Background;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            if (!background_) return WindowRequest::None;
            background_ = false;
            return WindowRequest::Foreground;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            return WindowRequest::ResetTextures;
        case SDL_KEYDOWN:
            return Key(e.key, engine);
        case SDL_CONTROLLERDEVICEADDED:
            // Opened so that its buttons send events; SDL keeps it until the app ends.
            SDL_GameControllerOpen(e.cdevice.which);
            return WindowRequest::None;
        case SDL_CONTROLLERBUTTONDOWN:
            PadButton(e.cbutton.button, engine);
            return WindowRequest::None;
        case SDL_MOUSEBUTTONDOWN:
            // Touches come as finger events; SDL's copies of them as mouse events are ignored.
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                Down(engine, {true, 0, MouseAt(e.button.x, e.button.y, window)}, window);
            return WindowRequest::None;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                Up(engine, true, 0, MouseAt(e.button.x, e.button.y, window), window);
            return WindowRequest::None;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID)
                Move(true, 0, MouseAt(e.motion.x, e.motion.y, window));
            return WindowRequest::None;
        case SDL_FINGERDOWN:
            Down(engine, {false, e.tfinger.fingerId, {e.tfinger.x, e.tfinger.y}}, window);
            return WindowRequest::None;
        case SDL_FINGERMOTION:
            Move(false, e.tfinger.fingerId, {e.tfinger.x, e.tfinger.y});
            return WindowRequest::None;
        case SDL_FINGERUP:
            Up(engine, false, e.tfinger.fingerId, {e.tfinger.x, e.tfinger.y}, window);
            return WindowRequest::None;
        default:
            return WindowRequest::None;
    }
}

WindowRequest InputRouter::Key(const SDL_KeyboardEvent& k, Engine& engine) {
    if (k.repeat) return WindowRequest::None;  // holding a key is one press
    if (k.keysym.sym == SDLK_F11) return WindowRequest::ToggleFullscreen;
    if (k.keysym.sym == SDLK_F12) return WindowRequest::Screenshot;
    Scene* scene = engine.ActiveScene();
    if (!scene) return WindowRequest::None;
    for (const KeyRole& role : kKeyRoles) {
        // The keys are found by their symbol, so the letters follow the player's keyboard layout.
        if (role.key != k.keysym.sym) continue;
        if (Button* b = ShortcutButton(*scene, role.shortcut)) engine.QueuePress(*b);
        break;
    }
    return WindowRequest::None;
}

void InputRouter::PadButton(Uint8 button, Engine& engine) {
    Scene* scene = engine.ActiveScene();
    if (!scene) return;
    for (const PadRole& role : kPadRoles) {
        if (role.button != button) continue;
        if (Button* b = ShortcutButton(*scene, role.shortcut)) engine.QueuePress(*b);
        break;
    }
}

void InputRouter::Down(Engine& engine, Pointer p, Vec2 window) {
    // A release lost on the way (focus changed mid-press) must not leave a second pointer.
    pointers_.erase(std::remove_if(pointers_.begin(), pointers_.end(),
                                   [&](const Pointer& q) {
                                       // The mouse uses finger 0, so the flag is needed to tell it
                                       // from a finger with that id.
                                       return q.mouse == p.mouse && q.finger == p.finger;
                                   }),
                    pointers_.end());
    if (Scene* scene = engine.ActiveScene()) p.down = HitAt(*scene, p.at, window);
    if (p.down && p.down->pressOnDown) engine.QueuePress(*p.down);
    // Kept even when it hit no button, so that its release is matched and removed.
    pointers_.push_back(p);
}

void InputRouter::Move(bool mouse, SDL_FingerID finger, Vec2 at) {
    for (Pointer& p : pointers_)
        if (p.mouse == mouse && p.finger == finger) p.at = at;
}

void InputRouter::Up(Engine& engine, bool mouse, SDL_FingerID finger, Vec2 at, Vec2 window) {
    auto it = std::find_if(pointers_.begin(), pointers_.end(), [&](const Pointer& p) {
        return p.mouse == mouse && p.finger == finger;
    });
    if (it == pointers_.end()) return;
    // Copied out first, as erasing the pointer makes `it` invalid.
    Button* down = it->down;
    pointers_.erase(it);
    Scene* scene = engine.ActiveScene();
    if (!scene || !down) return;
    Button* up = HitAt(*scene, at, window);
    // Sliding off before lifting cancels the press, and sliding onto another button does not press
    // that one. A press-on-down button has already fired in Down.
    if (up == down && !up->pressOnDown) engine.QueuePress(*up);
}

void InputRouter::UpdateHeld(Engine& engine, Vec2 window) {
    ForgetStaleScene(engine);
    Scene* scene = engine.ActiveScene();
    if (!scene) return;
    // Cleared first and then set again from the pointers: with two fingers on a button, lifting
    // one leaves it held.
    for (SceneObject* o : UiLayout::DrawOrder(*scene))
        if (Button* b = o->Get<Button>()) b->held = false;
    for (const Pointer& p : pointers_) {
        if (!p.down) continue;
        // The remembered button is only compared; the flag is set through the one just found in
        // the current scene.
        if (Button* hit = HitAt(*scene, p.at, window); hit == p.down) hit->held = true;
    }
}

#pragma once
// Plays the game's vibrations: on the phone's vibrator (SDL's haptic device) and on the rumble of
// any open gamepad, nothing where there is neither. The player's "Vibration" setting (on unless
// it is 0) decides whether they play at all.

class Engine;
struct _SDL_Haptic;

class Haptics {
  public:
    // `devices`: open the machine's vibrator (the window's loop); false for tests and headless
    // runs, which still count what would play.
    explicit Haptics(bool devices);
    ~Haptics();
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    // Takes the engine's pending vibrations and plays those the setting allows; how many played.
    int PlayPending(Engine& engine);

  private:
    void Play(float strength, float seconds);

    _SDL_Haptic* vibrator_ = nullptr;
};

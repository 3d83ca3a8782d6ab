#pragma once
// The game in a window (or full screen on a phone): the frame loop at the display's rate with
// vsync, input, drawing, sound, and the store saved on the way out.

#include <SDL.h>

#include <memory>
#include <string>

#include "frontend/CameraSmoother.h"
#include "frontend/DrawList.h"
#include "frontend/FramePacer.h"
#include "frontend/Haptics.h"
#include "frontend/InputRouter.h"
#include "frontend/SaveNotice.h"
#include "frontend/SoundPlayer.h"
#include "frontend/WatchedRun.h"

class Engine;
class FrameRenderer;

class GameWindow {
  public:
    // `makeWatch` makes the recorded runs the player asks to watch (none without it).
    explicit GameWindow(Engine& engine, WatchedRunMaker makeWatch = {});
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    // False with a reason in `error` when there is no display to open a window on.
    bool Open(int width, int height, std::string& error);
    // Runs until the player quits or the game asks to; the store is saved at the end. False when
    // that save failed (the game still ends: the message names the file).
    bool Run();

  private:
    bool HandleEvents();  // false: quit
    void Frame();
    void Draw();
    void SaveShot();
    bool WatchEvent(const SDL_Event& e);
    void WatchFrame();
    void AddWatchOverlay(Vec2 pixels);
    void ToggleFullscreen();
    void ReadRefreshRate();
    Vec2 WindowSize() const;

    Engine& engine_;
    WatchedRunMaker makeWatch_;
    std::unique_ptr<WatchedRun> watching_;
    double watchClock_ = 0;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<FrameRenderer> frame_;
    SoundPlayer sound_;
    std::unique_ptr<Haptics> haptics_;  // once the pads and the vibrator are started
    InputRouter input_;
    FramePacer pacer_;
    CameraSmoother camera_;
    DrawList list_;
    SaveNotice saveNotice_;
    Vec2 cameraAt_;
    bool inBackground_ = false;
    bool shotWanted_ = false;
    int shotCounter_ = 0;
    bool startedVideo_ = false;
    bool startedPads_ = false;
};

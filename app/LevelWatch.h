#pragma once
// Watches a level while it is played frame by frame: whether the ball reached the flag, died, fell
// off (the level reloaded) or got stuck, its coins, and where the ball and the camera are. The
// replay runner, the solver and the playtest tools all judge a run by it.

#include <cstdint>
#include <string>
#include <vector>

#include "app/ReplayRunner.h"
#include "common/Vec.h"

class BallCollidesWithCoin;
class Camera;
class Engine;
class PlayerDeath;

class LevelWatch {
  public:
    // A ball that gains less than 0.2 units in this many frames is stuck.
    static constexpr long kStallFrames = 120;

    // Starts watching the level that is the engine's active scene; false (and `error`) when it
    // lacks the ball's death handler or wallet.
    bool Attach(Engine& engine, int level, std::string& error);
    // How long a ball may make no headway before the run counts as stuck; 0 never ends it so
    // (the trap finder looks for stuck balls itself).
    void SetStallFrames(long frames) { stallFrames_ = frames; }

    // Runs the level's next frame (presses queued before it count for it). False once the run is
    // over: the flag, a death, a fall, or a stuck ball.
    bool Step();

    const ReplayResult& Result() const { return result_; }
    Vec2 BallPosition() const { return ball_; }
    // The camera's centre and half-height (the view is 16:9 on a phone held sideways).
    Vec2 CameraCentre() const { return camera_; }
    float ViewHalfHeight() const { return halfHeight_; }
    // Jumps the ball made since it last touched the ground (1 while it is up from one jump).
    int JumpsSinceLanding() const { return jumps_; }

    // The x of every coin (and piggy coin) still in the level.
    std::vector<float> CoinsLeft() const;

    // The result as PlayReplay reports it once the run is over or out of frames.
    ReplayResult Finish();

  private:
    Engine* engine_ = nullptr;
    PlayerDeath* death_ = nullptr;
    BallCollidesWithCoin* wallet_ = nullptr;
    Camera* viewCamera_ = nullptr;
    std::uint64_t loads_ = 0;
    ReplayResult result_;
    bool over_ = false;
    float farthest_ = -1e9f;
    long farthestAt_ = 0;
    long stallFrames_ = kStallFrames;
    Vec2 ball_{};
    Vec2 camera_{};
    float halfHeight_ = 5;
    int jumps_ = 0;
};

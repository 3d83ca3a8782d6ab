/*
 * Draws the engine's current scene into a memory surface and can write it out as a PNG.
 * DrawScreenshot keeps one ShotRenderer and replaces it when the size changes; SaveScreenshot
 * passes the surface it returns to the PNG writer. That surface belongs to the kept renderer, so
 * callers must not free it.
 */
#include "frontend/Screenshot.h"

#include <SDL.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "frontend/DrawList.h"
#include "frontend/FrameRenderer.h"
#include "frontend/PngFile.h"
#include "frontend/SaveNotice.h"
#include "frontend/Scenery.h"

namespace {
// A software renderer on a surface of one size, with its art and text, kept for the whole run:
// making the art again for every shot would cost more than drawing it.
class ShotRenderer {
  public:
    // Each step runs only if the one before it worked, so a null frame_ at the end tells of a
    // failure anywhere in the chain.
    ShotRenderer(int w, int h) : w_(w), h_(h) {
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (renderer_) frame_ = std::make_unique<FrameRenderer>(renderer_);
    }
    ~ShotRenderer() {
        // Taken down in reverse order of making: the frame renderer uses the SDL renderer, which
        // draws into the surface.
        frame_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (surface_) SDL_FreeSurface(surface_);
    }
    ShotRenderer(const ShotRenderer&) = delete;
    ShotRenderer& operator=(const ShotRenderer&) = delete;

    bool Fits(int w, int h) const { return w == w_ && h == h_; }
    bool Ready() const { return frame_ != nullptr; }

    SDL_Surface* Shoot(Engine& engine, std::string& error) {
        Scene* scene = engine.ActiveScene();
        if (!scene) {
            error = "there is no scene to draw";
            return nullptr;
        }
        Vec2 pixels{static_cast<float>(w_), static_cast<float>(h_)};
        list_.sceneryLayers = SceneryLayersFor(engine.Profile());
        BuildDrawList(*scene, FindView(*scene, pixels), engine.Time().InterpolationAlpha(),
                      engine.Time().GameTime(), list_);
        // Looks for failed saves before adding the notice, so a new failure already shows in this
        // shot.
        notice_.Watch(engine.Store(), engine.Time().RealTime());
        notice_.AddTo(list_, pixels, engine.Time().RealTime());
        frame_->Draw(list_, engine.Profile());
        return surface_;
    }

  private:
    int w_, h_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<FrameRenderer> frame_;
    DrawList list_;
    SaveNotice notice_;
};

// The one kept renderer, null before the first shot, after a release and after a failed start.
std::unique_ptr<ShotRenderer>& Shots() {
    static std::unique_ptr<ShotRenderer> shots;
    return shots;
}
}  // namespace

SDL_Surface* DrawScreenshot(Engine& engine, int width, int height, std::string& error) {
    std::unique_ptr<ShotRenderer>& shots = Shots();
    if (!shots || !shots->Fits(width, height)) {
        // Frees the old surface and art first, so that two sizes are not held in memory at once.
        shots.reset();
        shots = std::make_unique<ShotRenderer>(width, height);
    }
    if (!shots->Ready()) {
        // The message is taken before the reset, whose SDL calls could replace it.
        error = std::string("the software renderer did not start: ") + SDL_GetError();
        shots.reset();
        return nullptr;
    }
    return shots->Shoot(engine, error);
}

bool SaveScreenshot(Engine& engine, int width, int height, const std::string& file,
                    std::string& error) {
    SDL_Surface* shot = DrawScreenshot(engine, width, height, error);
    // Nothing is written without a shot; the reason is then already in `error`.
    return shot && PngFile::Save(shot, file, error);
}

void ReleaseScreenshotRenderer() {
    Shots().reset();
}

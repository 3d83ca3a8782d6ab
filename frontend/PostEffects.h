#pragma once
// The post-processing of the world layer, with the plain 2D renderer only (no shaders, so the
// same code runs on a phone's GLES, on desktop GL and in the software renderer of screenshots):
//  - bloom: the world's objects drawn a second time, small and without the background, then a
//    bright pass (each channel cubed, so dark and mid tones drop away), blurred by halving it a
//    few times and adding the levels back up, added over the picture. Leaving the background
//    out keeps a light sky from washing the whole screen out: only shapes glow;
//  - chromatic aberration: the red and blue channels drawn a little larger than the green, so
//    colour fringes grow towards the screen's edges as in a cheap lens;
//  - vignette: a radial gradient, black at the corners.
// The UI is drawn after this, untouched, as a screen overlay should be.

#include <SDL.h>

#include <functional>

#include "common/Color.h"
#include "engine/post/PostProfile.h"

class PostEffects {
  public:
    explicit PostEffects(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~PostEffects() { Clear(); }
    PostEffects(const PostEffects&) = delete;
    PostEffects& operator=(const PostEffects&) = delete;

    // Puts the world on the screen (w x h pixels) through the active effects. `drawObjects`
    // draws the world's objects in screen pixels onto the renderer's current target; it runs
    // once for the picture and, with bloom on, once more for the glow. Without render targets
    // the world is drawn straight onto the screen, without effects. `drawBackdrop` paints over
    // the background colour first, in the picture only: scenery never glows.
    void DrawWorld(const PostProfile& profile, int w, int h, Color background,
                   const std::function<void()>& drawBackdrop,
                   const std::function<void()>& drawObjects);
    // Frees the textures (they are made again when needed).
    void Clear();

    // How strongly each effect shows for an intensity.
    static float BloomStrength(float intensity);
    static float AberrationScale(float intensity);
    static float VignetteAlpha(float intensity);

  private:
    struct Target {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    SDL_Texture* Ensure(Target& t, int w, int h);
    void Clear(SDL_Texture* target, Color color);
    void Copy(SDL_Texture* from, SDL_Texture* to, SDL_BlendMode mode);
    void BlurDown(SDL_Texture* from, SDL_Texture* to);
    void ComposeWorld(float aberration);
    SDL_Texture* BloomLayer(const std::function<void()>& drawObjects);
    void Vignette(float intensity);

    SDL_Renderer* renderer_;
    int w_ = 0, h_ = 0;
    Target world_, glow_, bright_, eighth_, sixteenth_, thirtySecond_;
    SDL_Texture* vignette_ = nullptr;
};

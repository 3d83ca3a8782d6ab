#pragma once
// One frame of the game as a list of draw commands in screen pixels (origin top left, y down),
// built from the engine's model without SDL so that it can be tested and measured on its own.
// The SDL side (FrameRenderer) only walks the list.

#include <cstdint>
#include <string>
#include <vector>

#include "common/Color.h"
#include "common/Vec.h"

class Backdrop;
class Scene;

enum class DrawKind : std::uint8_t { Sprite, Ribbon, Text };
enum class DrawBlend : std::uint8_t { Alpha, Add };
enum class TextAlign : std::uint8_t { Left, Center, Right };

struct DrawCommand {
    DrawKind kind = DrawKind::Sprite;
    DrawBlend blend = DrawBlend::Alpha;
    bool flip = false;  // mirrored left to right
    TextAlign align = TextAlign::Center;
    bool bold = true;
    int order = 0;                       // world sprites: drawn by order, then as listed
    const std::string* shape = nullptr;  // Sprite: the art's name (owned by the scene)
    const std::string* text = nullptr;   // Text: the label's text (owned by the scene)
    Vec2 centre;                         // Sprite: the centre; Text: the centre of its box
    Vec2 size;                           // Sprite: the drawn size; Text: the box
    float angle = 0;                     // degrees, clockwise on screen
    float tile = 0;        // Sprite: > 0, the art repeats every this many pixels along x
    float fontPixels = 0;  // Text
    Color color;
    int first = 0, count = 0;  // Ribbon: its vertices in DrawList::vertices
};

// A ribbon is a strip: vertices 2i and 2i+1 are the two edges at point i.
struct RibbonVertex {
    Vec2 position;
    Color color;
};

// How the world maps to the screen: the camera's centre and view height, and the screen's size.
struct WorldView {
    Vec2 centre;
    float height = 10;  // world units from the bottom of the screen to the top
    Vec2 pixels{1280, 720};

    float PixelsPerUnit() const { return pixels.y / height; }
    Vec2 ToScreen(Vec2 world) const {
        float s = PixelsPerUnit();
        return {pixels.x / 2 + (world.x - centre.x) * s, pixels.y / 2 - (world.y - centre.y) * s};
    }
};

struct DrawList {
    // Set by the caller: how many layers of the camera's scenery to paint (performance mode
    // paints one).
    static constexpr int kAllSceneryLayers = 8;
    int sceneryLayers = kAllSceneryLayers;

    Color background{0, 0, 0, 1};
    std::vector<DrawCommand> scenery;  // the backdrop: on the sky, under the world, never glowing
    std::vector<DrawCommand> world;    // through the camera and the post effects
    std::vector<DrawCommand> ui;       // on top, in screen space
    std::vector<RibbonVertex> vertices;

    void Clear() {
        scenery.clear();
        world.clear();
        ui.clear();
        vertices.clear();
    }
};

// Where the scene's first active camera looks and what colour it clears to (and its backdrop, if
// asked: null without one); without a camera, a view of 10 units around the origin on black.
WorldView FindView(const Scene& scene, Vec2 pixels, Color* background = nullptr,
                   const Backdrop** backdrop = nullptr);

// Fills `out` with the scene's world (the camera's scenery, sprites, meshes, trails, particles)
// seen through `view`
// and the UI of its shown screens. Bodies are drawn `alpha` of the way from their previous
// physics state to the current one.
void BuildDrawList(const Scene& scene, const WorldView& view, float alpha, double gameTime,
                   DrawList& out);

// How many times over the frame blends the screen's pixels: the drawn area of the scenery, the
// world and the UI (each clipped to the screen) over the screen's area. The background clear is
// not counted. A phone's GPU pays for every one of these screens of blending.
float ScreenFills(const DrawList& list, Vec2 pixels);

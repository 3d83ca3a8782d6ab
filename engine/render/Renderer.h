#pragma once
// What the back end draws of a world object: a shape of the game's art in a colour, a size in
// world units and a draw order. Sprite and mesh renderers differ only in kind, so that code can
// ask an object for the one it means.

#include <string>

#include "common/Color.h"
#include "common/Vec.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

class Renderer : public Component {
  public:
    Color color{1, 1, 1, 1};
    std::string shape = "square";  // a name of the generated art
    Vec2 size{1, 1};               // world units
    Vec2 offset;                   // drawn this far from the object's position, world units
    int order = 0;                 // larger draws later, on top
    float tile = 0;                // > 0: the art repeats every `tile` world units along x
    bool enabled = true;
    // Drawn upright whatever the object's turn: a rolling ball keeps its light from above.
    bool upright = false;
    // Drawn at least this share of the screen's height across, however far the camera zooms
    // out (the collider keeps its size): the ball stays easy to follow in a wide view.
    float minScreenShare = 0;

    static void Describe(FieldTable<Renderer>& t);
};

class SpriteRenderer final : public Renderer {
  public:
    static void Describe(FieldTable<SpriteRenderer>& t) { t.Inherit<Renderer>(); }
};

class MeshRenderer final : public Renderer {
  public:
    static void Describe(FieldTable<MeshRenderer>& t) { t.Inherit<Renderer>(); }
};

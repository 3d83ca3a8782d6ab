#pragma once
// The painted scenery behind a camera's world: far hills, skylines, clouds or stars that the
// drawing paints in the sky's own colours, each layer sliding at a fraction of the camera's
// speed. Only the scenery's name lives in the scene; what each one looks like is the drawing's.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

class Backdrop : public Component {
  public:
    std::string scenery;  // empty: the sky alone
    // The art the world's ground is drawn with in place of the plain grassy "ground" (stone,
    // snow, rock); empty keeps the grass.
    std::string groundArt;

    static void Describe(FieldTable<Backdrop>& t);
};

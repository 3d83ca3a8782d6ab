#pragma once
// An orthographic camera: the view is 2 * viewHalfHeight world units high, centred on the
// camera's object, and as wide as the screen's aspect makes it.

#include "common/Color.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

class Camera : public Component {
  public:
    float viewHalfHeight = 5.0f;
    // Half the view's height in world units.
    float ViewHalfHeight() const { return viewHalfHeight; }
    Color background{0.1f, 0.1f, 0.15f, 1.0f};

    static void Describe(FieldTable<Camera>& t);
};

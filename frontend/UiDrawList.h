#pragma once
#include "common/Vec.h"

class Scene;
struct DrawList;

// Adds the UI of the scene's shown screens to `out.ui`, back to front, for a screen of that many
// pixels. Buttons look pressed while a finger holds them and faded while not interactable.
void BuildUiDrawList(const Scene& scene, Vec2 pixels, DrawList& out);

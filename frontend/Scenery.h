#pragma once
// The painted backdrops of the worlds: two or three layers behind a level (far peaks, hills, a
// town, battlements, pines, cave teeth, clouds, stars), each sliding at a fraction of the camera's
// speed and coloured from the current sky, so that a change of sky recolours the whole scenery.
// They are drawn by code into the frame's draw list, under everything of the world, and stay
// softer than the ball, the hazards and the coins.

#include <string>

#include "common/Color.h"
#include "frontend/DrawList.h"

struct PostProfile;

// How many layers a frame may paint: all of them, or only the nearest in performance mode (the
// mode that turns the bloom off).
int SceneryLayersFor(const PostProfile& profile);

// Adds the layers of scenery `name` seen through `view` to `out.scenery`, far to near, in the
// colours of `sky`; nothing for an empty or unknown name. `maxLayers` keeps the nearest ones.
void AddScenery(const std::string& name, const WorldView& view, Color sky, int maxLayers,
                DrawList& out);

// Whether the drawing has a scenery of that name.
bool SceneryExists(const std::string& name);

#include "shop/LevelBallColour.h"

#include "engine/store/KeyValueStore.h"
#include "level_run/SaveKeys.h"
#include "shop/ColourCatalogue.h"

void LevelBallColour::Describe(FieldTable<LevelBallColour>& t) {
    t.Field("Ball", &LevelBallColour::Ball);
}

void LevelBallColour::OnLoad() {
    ColourNumber = Store().GetInt(SaveKeys::kColourValue);
    // A code that names no colour leaves the ball as the level's author made it.
    if (const BallColour* colour = colour_catalogue::Find(ColourNumber))
        Ball->color = colour->value.ToColor();
}

/*
 * Ties each component class to its name in the registry; a name changed here must change in the
 * scenes as well.
 */
#include "shop/Registration.h"

#include "engine/core/ComponentRegistry.h"
#include "shop/BallColourChanger.h"
#include "shop/BallColourChanger2.h"
#include "shop/LevelBallColour.h"

void RegisterShop(ComponentRegistry& registry) {
    registry.Register<LevelBallColour>("LevelBallColour");
    registry.Register<BallColourChanger>("BallColourChanger");
    registry.Register<BallColourChanger2>("BallColourChanger2");
}

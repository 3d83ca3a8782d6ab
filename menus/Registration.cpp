/*
 * Registers the nine menu components, each under a string that equals its class name. The scenes
 * rely on the string and not on the C++ name, so a class can be renamed as long as its string
 * stays.
 */
#include "menus/Registration.h"

#include "engine/core/ComponentRegistry.h"
#include "menus/Coins.h"
#include "menus/HomeScreenBalls.h"
#include "menus/Levels.h"
#include "menus/LockedLook.h"
#include "menus/PlayButton.h"
#include "menus/SettingSwitch.h"
#include "menus/Settings.h"
#include "menus/ShopControl.h"
#include "menus/StartingGraphics.h"

void RegisterMenus(ComponentRegistry& registry) {
    registry.Register<PlayButton>("PlayButton");
    registry.Register<ShopControl>("ShopControl");
    registry.Register<Coins>("Coins");
    registry.Register<HomeScreenBalls>("HomeScreenBalls");
    registry.Register<Levels>("Levels");
    registry.Register<StartingGraphics>("StartingGraphics");
    registry.Register<Settings>("Settings");
    registry.Register<SettingSwitch>("SettingSwitch");
    registry.Register<LockedLook>("LockedLook");
}

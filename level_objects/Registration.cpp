/*
 * Ties each component type of this folder to a string key in the registry, in a single function
 * that keeps no state of its own.
 */
#include "level_objects/Registration.h"

#include "engine/core/ComponentRegistry.h"
#include "level_objects/BackgroundChanger.h"
#include "level_objects/BlackHole.h"
#include "level_objects/CameraFollowsThePlayer.h"
#include "level_objects/GameOverHome.h"
#include "level_objects/GhostMovement.h"
#include "level_objects/GroundMovement.h"
#include "level_objects/JumpPad.h"
#include "level_objects/ObjectManager.h"
#include "level_objects/PauseButton.h"
#include "level_objects/Portal.h"
#include "level_objects/RotateObject.h"
#include "level_objects/SlowMoRules.h"
#include "level_objects/SoundSwitch.h"
#include "level_objects/TitleCard.h"

// The keys are plain strings, separate from the C++ class names: renaming a class leaves its key
// as it was, while editing a key cuts off the scenes that still use the old one. A new component
// needs both its include above and a line here.
void RegisterLevelObjects(ComponentRegistry& registry) {
    registry.Register<CameraFollowsThePlayer>("CameraFollowsThePlayer");
    registry.Register<BackgroundChanger>("BackgroundChanger");
    registry.Register<GroundMovement>("GroundMovement");
    registry.Register<GhostMovement>("GhostMovement");
    registry.Register<RotateObject>("RotateObject");
    registry.Register<BlackHole>("BlackHole");
    registry.Register<JumpPad>("JumpPad");
    registry.Register<Portal>("Portal");
    registry.Register<SlowMoRules>("SlowMoRules");
    registry.Register<ObjectManager>("ObjectManager");
    registry.Register<PauseButton>("PauseButton");
    registry.Register<TitleCard>("TitleCard");
    registry.Register<GameOverHome>("GameOverHome");
    registry.Register<SoundSwitch>("SoundSwitch");
}

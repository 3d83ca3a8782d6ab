/*
 * Hands the configured scene name to the engine on start.
 */
#include "engine/builtin/LoadSceneOnStart.h"

#include "engine/core/Engine.h"

void LoadSceneOnStart::OnStart() {
    GetEngine().LoadScene(sceneName);
}

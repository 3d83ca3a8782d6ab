#pragma once
// Loads another scene as soon as it starts: what the boot scene does to open the home scene.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

class LoadSceneOnStart : public Component {
  public:
    std::string sceneName;
    static void Describe(FieldTable<LoadSceneOnStart>& t) {
        t.Field("sceneName", &LoadSceneOnStart::sceneName);
    }
    void OnStart() override;
};

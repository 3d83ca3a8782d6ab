#pragma once
// Distance culling along the level: in every frame the objects of four tags are found and each is
// switched off when it lies farther from the ball in x than its tag's distance, and on again when
// it is near. Only x counts; height never does. The per-tag work is one table of rules.

#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Ref.h"

class ObjectManager : public Component {
  public:
    Ref<SceneObject> Ball;
    // What this frame's searches found; replaced in every frame, so scene values are unused.
    std::vector<Ref<SceneObject>> Dangers;
    std::vector<Ref<SceneObject>> Grounds;
    std::vector<Ref<SceneObject>> Coins;
    std::vector<Ref<SceneObject>> LavaParticleSystems;

    static void Describe(FieldTable<ObjectManager>& t);

    void OnFrame() override;

    // One tag's rule: its distance (culled when strictly farther) and what near and far mean.
    struct Rule {
        const char* tag;
        float distance;
        const char* field;  // the list's name in the scene file
        std::vector<Ref<SceneObject>> ObjectManager::*found;
        void (*apply)(SceneObject& object, bool near);
    };
    // In the order they run.
    static const std::array<Rule, 4> kRules;

  private:
    void RunRule(const Rule& rule, float ballX);

    std::vector<SceneObject*> search_;  // reused so that a frame allocates nothing
};

#pragma once
// Distance culling along the level: the objects of four tags are switched off when they lie
// farther from the ball in x than their tag's distance, and on again when they are near. Only x
// counts; height never does. The per-tag work is one table of rules. A frame looks only at what
// the ball's move or the objects' own moves can have changed (CullingIndex); the result is the
// same as looking at every tagged object in every frame.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Ref.h"
#include "level_objects/CullingIndex.h"

class ObjectManager : public Component {
  public:
    Ref<SceneObject> Ball;
    // What this frame's searches found; replaced when the scene's objects change, so scene values
    // are unused.
    std::vector<Ref<SceneObject>> Dangers;
    std::vector<Ref<SceneObject>> Grounds;
    std::vector<Ref<SceneObject>> Coins;
    std::vector<Ref<SceneObject>> LavaParticleSystems;

    static void Describe(FieldTable<ObjectManager>& t);

    // Culls once as the scene wakes, before the first physics step: far colliders are never made.
    void OnStart() override;
    void OnFrame() override;

    // One tag's rule: its distance (culled when strictly farther) and what near and far mean.
    struct Rule {
        const char* tag;
        float distance;
        const char* field;  // the list's name in the scene file
        std::vector<Ref<SceneObject>> ObjectManager::*found;
        void (*apply)(SceneObject& object, bool near);
        // Set where switching is not the same when repeated: objects it says yes to are switched
        // in every frame, not only when they cross their tag's distance.
        bool (*keepsApplying)(SceneObject& object, bool near);
    };
    // In the order they run.
    static const std::array<Rule, 4> kRules;

  private:
    void Refresh();
    void NoteMovers();

    std::vector<std::vector<SceneObject*>>
        searches_;  // per rule, reused so refreshing allocates little
    std::vector<SceneObject*> moved_;
    std::vector<SceneObject*> left_;     // what a tag's search lost, while refreshing
    std::vector<CullingIndex> indices_;  // one per rule
    std::vector<char> stale_;            // per rule, while refreshing
    std::uint64_t version_ = ~std::uint64_t{0};
    std::uint64_t componentsMade_ = 0;
};

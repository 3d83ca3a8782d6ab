#include "level_run/Registration.h"

#include "engine/content/LevelDocument.h"
#include "engine/content/SceneList.h"
#include "engine/core/ComponentRegistry.h"
#include "level_run/BallCollidesWithCoin.h"
#include "level_run/BallMovement.h"
#include "level_run/LevelComplete.h"
#include "level_run/LevelRecords.h"
#include "level_run/PlayerDeath.h"

void RegisterLevelRun(ComponentRegistry& registry, SceneList& scenes) {
    registry.Register<BallMovement>("BallMovement");
    registry.Register<PlayerDeath>("PlayerDeath");
    registry.Register<BallCollidesWithCoin>("BallCollidesWithCoin");
    registry.Register<LevelComplete>("LevelComplete");
    registry.Register<LevelRecords>("LevelRecords");

    // Level files name component fields in their parameters; checking them against the
    // registered types here lets the error point at the line that names them.
    auto check = [&registry](const std::string& type, const std::string& field) -> std::string {
        const ComponentType* t = registry.Find(type);
        if (!t) return "unknown component type '" + type + "'";
        if (const FieldEntry* f = t->FindField(field); !f || !f->load)
            return type + " has no field '" + field + "'";
        return "";
    };
    LevelDocument::AddFormat(scenes, ".level", check);
}

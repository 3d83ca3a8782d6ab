#pragma once
// The sound switch for the level's sources that no other component looks after (the jump pad's
// and the portal's): at the level's start it applies "Sfx" to each, as the ball controller does
// to its own four.

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Ref.h"

class SoundSwitch : public Component {
  public:
    std::vector<Ref<AudioSource>> Sources;

    static void Describe(FieldTable<SoundSwitch>& t) { t.Field("Sources", &SoundSwitch::Sources); }
    void OnStart() override;
};

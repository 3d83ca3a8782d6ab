#pragma once
// A sound on an object: Play() hands its clip to the back end unless the source is muted.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"

class AudioSource : public Component {
  public:
    std::string clip;
    float volume = 1.0f;
    bool mute = false;

    static void Describe(FieldTable<AudioSource>& t);
    void Play();
    // Plays that reached the back end, and all calls of Play (muted ones included).
    int AudiblePlays() const { return audible_; }
    int PlayCalls() const { return calls_; }

  private:
    int audible_ = 0;
    int calls_ = 0;
};

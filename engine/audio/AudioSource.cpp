/*
 * Queues sounds on the engine's played list; a muted source or an empty clip still counts as a
 * call but queues nothing.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/Engine.h"

void AudioSource::Describe(FieldTable<AudioSource>& t) {
    t.Field("clip", &AudioSource::clip);
    t.Field("volume", &AudioSource::volume, Range::Between(0, 1));
    t.Field("mute", &AudioSource::mute);
}

void AudioSource::Play() {
    ++calls_;
    if (mute || clip.empty()) return;
    ++audible_;
    GetEngine().PlayedSounds().push_back({clip, volume});
}

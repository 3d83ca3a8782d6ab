#pragma once
// The in-level pause: freezes the game through the clock's speed and swaps the pause button for the
// pause screen. Its start hook also sets full speed, which is what ends a pause or a slow-motion
// stretch that was in force when a level was (re)loaded: the clock's speed outlives scenes.

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/FieldTable.h"
#include "engine/core/Ref.h"

class PauseButton : public Component {
  public:
    static constexpr float kPausedScale = 0.0f;
    static constexpr float kRunningScale = 1.0f;

    Ref<SceneObject> ResumeCanvas;
    Ref<SceneObject> Pausebutton;
    Ref<AudioSource> ClickAudio;

    static void Describe(FieldTable<PauseButton>& t);

    void OnStart() override;

    void Pause();
    // Always full speed, not the scale in force before the pause.
    void Resume();

  private:
    void ShowPaused(bool paused);
};

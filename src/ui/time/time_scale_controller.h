#pragma once
// The one writer of the engine's time scale. It eases the scale toward its target over real time: a timed
// slow motion (a guard's defeat, a start gate), the open-ended slow hold and its release. Holds are
// counted by source: a hold is released only by the source that took it, and normal speed returns once no
// hold is left; Pause() and Resume() without a source are the single-source forms, and Resume() ends
// every hold (game over).
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/clr/collections.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class TimeScaleController : public engine::MonoBehaviour {
  ENGINE_OBJECT(TimeScaleController, engine::MonoBehaviour)

 public:
  float blendTime = 0.5f;
  engine::List<engine::Ref<engine::AudioClip>> clips;
  int clipIndex = 0;
  engine::Ref<engine::AudioClip> resumeClip;
  float targetScale = 1.0f;
  float blendStart = 0.0f;
  bool timedActive = false;
  float timedEnd = 0.0f;
  float pauseScale = 0.25f;
  bool pauseToggle = false;
  bool isPaused = false;

  static engine::Ref<TimeScaleController> Instance() { return instance_; }

  void Awake() override;
  void Update() override;
  // The scale goes back to 1 at once when the controller leaves, so no scene starts slowed.
  void OnDestroy() override;

  void StartSlowMotion(float scale, float duration);
  void Pause();
  void Resume();
  void TogglePause();
  // The slow hold of one source; a second hold of the same source counts once.
  void Hold(const void* source);
  // Releases that source's hold only; a source that holds nothing changes nothing.
  void Release(const void* source);
  // The next slow-motion clip, never the last one again while there are two or more; none without clips.
  engine::Ref<engine::AudioClip> NextClip();

  static void Describe(engine::TypeBuilder<TimeScaleController>& t) {
    t.Field("blendTime", &TimeScaleController::blendTime)
        .Field("clips", &TimeScaleController::clips)
        .Field("clipIndex", &TimeScaleController::clipIndex)
        .Field("resumeClip", &TimeScaleController::resumeClip)
        .Field("targetScale", &TimeScaleController::targetScale)
        .Field("blendStart", &TimeScaleController::blendStart)
        .Field("timedActive", &TimeScaleController::timedActive)
        .Field("timedEnd", &TimeScaleController::timedEnd)
        .Field("pauseScale", &TimeScaleController::pauseScale)
        .Field("pauseToggle", &TimeScaleController::pauseToggle)
        .Field("isPaused", &TimeScaleController::isPaused)
        .Method("Pause", &TimeScaleController::Pause)
        .Method("Resume", &TimeScaleController::Resume)
        .Method("TogglePause", &TimeScaleController::TogglePause);
  }

 private:
  // The hold itself and the return to normal speed, whoever asked.
  void EnterHold();
  void LeaveHold();
  void Play(const engine::Ref<engine::AudioClip>& clip);

  std::vector<const void*> holds_;
  inline static engine::Ref<TimeScaleController> instance_;
};

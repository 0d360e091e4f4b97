#pragma once
// The one writer of the engine's time scale, as far as play reaches it: slow-motion requests are kept
// (the blend toward them comes with the time-scale controls), and Resume puts the scale back to 1.
#include "engine/loop/time.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class TimeScaleController : public engine::MonoBehaviour {
  ENGINE_OBJECT(TimeScaleController, engine::MonoBehaviour)

  // The last slow-motion request and how many there were.
  float requestedScale = 1.0f;
  float requestedDuration = 0.0f;
  int slowMotionRequests = 0;

  static engine::Ref<TimeScaleController> Instance() { return instance_; }

  void Awake() override { instance_ = engine::Ref<TimeScaleController>(this); }

  void StartSlowMotion(float scale, float duration) {
    requestedScale = scale;
    requestedDuration = duration;
    ++slowMotionRequests;
  }
  // Ends any slow motion or pause.
  void Resume() { engine::Time::set_timeScale(1.0f); }

  static void Describe(engine::TypeBuilder<TimeScaleController>& t) {
    t.Method("Resume", &TimeScaleController::Resume);
  }

 private:
  inline static engine::Ref<TimeScaleController> instance_;
};

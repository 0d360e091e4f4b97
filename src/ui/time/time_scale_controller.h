#pragma once
// The one writer of the engine's time scale, as far as play reaches it: slow-motion requests are kept
// (the blend toward them comes with the time-scale controls), a slow hold sets the hold's scale at once
// and lasts while any source holds it, and Resume puts the scale back to 1.
#include <algorithm>
#include <vector>

#include "engine/loop/time.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class TimeScaleController : public engine::MonoBehaviour {
  ENGINE_OBJECT(TimeScaleController, engine::MonoBehaviour)

  // The last slow-motion request and how many there were.
  float requestedScale = 1.0f;
  float requestedDuration = 0.0f;
  int slowMotionRequests = 0;
  float pauseScale = 0.25f;

  static engine::Ref<TimeScaleController> Instance() { return instance_; }

  void Awake() override { instance_ = engine::Ref<TimeScaleController>(this); }

  void StartSlowMotion(float scale, float duration) {
    requestedScale = scale;
    requestedDuration = duration;
    ++slowMotionRequests;
  }
  // Ends any slow motion or pause.
  void Resume() {
    holds_.clear();
    engine::Time::set_timeScale(1.0f);
  }
  // The slow hold of one source; a second hold of the same source counts once.
  void Hold(const void* source) {
    if (std::find(holds_.begin(), holds_.end(), source) == holds_.end()) holds_.push_back(source);
    engine::Time::set_timeScale(pauseScale);
  }
  // Releases that source's hold only; normal speed returns once no hold is left.
  void Release(const void* source) {
    auto it = std::find(holds_.begin(), holds_.end(), source);
    if (it == holds_.end()) return;
    holds_.erase(it);
    if (holds_.empty()) engine::Time::set_timeScale(1.0f);
  }

  static void Describe(engine::TypeBuilder<TimeScaleController>& t) {
    t.Field("pauseScale", &TimeScaleController::pauseScale).Method("Resume", &TimeScaleController::Resume);
  }

 private:
  std::vector<const void*> holds_;
  inline static engine::Ref<TimeScaleController> instance_;
};

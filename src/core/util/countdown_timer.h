#pragma once
// Counts a duration down in scaled game time or in real time and calls its callback once at zero. Real
// time keeps counting through pause and slow motion; scaled time stops and slows with them.
#include <functional>

#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class CountdownTimer : public engine::MonoBehaviour {
  ENGINE_OBJECT(CountdownTimer, engine::MonoBehaviour)

 public:
  // The mode that counts scaled game time; every other value counts real time.
  static constexpr int ScaledMode = 1;

  float duration = 0.0f;
  float remaining = 0.0f;
  std::function<void()> onFinished;
  bool running = false;
  int mode = 0;
  float lastRealTime = 0.0f;
  float lastRealTimeSeen = 0.0f;

  // Arms the timer with a full duration; it stays stopped until Start.
  void Setup(int mode, std::function<void()> onFinished, float duration);
  // Counts on from what remains. Only callers start a countdown: the engine's start-up message, which
  // reaches this same slot, is recognised and ignored.
  void Start() override;
  // Keeps what remains, so a later Start resumes.
  void Stop();
  void Update() override;

  static void Describe(engine::TypeBuilder<CountdownTimer>& t) {
    t.Field("duration", &CountdownTimer::duration)
        .Field("remaining", &CountdownTimer::remaining)
        .Field("running", &CountdownTimer::running)
        .Field("mode", &CountdownTimer::mode)
        .Field("lastRealTime", &CountdownTimer::lastRealTime)
        .Field("lastRealTimeSeen", &CountdownTimer::lastRealTimeSeen);
  }

 private:
  bool startMessageSeen_ = false;
};

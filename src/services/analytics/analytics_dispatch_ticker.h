#pragma once
// Makes the analytics plug-in send its queued hits one second after start and every five seconds after
// that, on the scaled game clock of named calls.
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class AnalyticsDispatchTicker : public engine::MonoBehaviour {
  ENGINE_OBJECT(AnalyticsDispatchTicker, engine::MonoBehaviour)

 public:
  static constexpr float kFirstDelay = 1.0f;
  static constexpr float kInterval = 5.0f;

  void Start() override;
  void Dispatch();

  static void Describe(engine::TypeBuilder<AnalyticsDispatchTicker>& t) {
    t.Method("Dispatch", &AnalyticsDispatchTicker::Dispatch);
  }
};

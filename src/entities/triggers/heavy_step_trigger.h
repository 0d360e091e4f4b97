#pragma once
// A tile that, once, makes the player's steps three times as slow for `stepCount` points and sinks.
#include "entities/triggers/step_trigger.h"

class HeavyStepTrigger : public StepTrigger {
  ENGINE_OBJECT(HeavyStepTrigger, StepTrigger)

 public:
  void Fire() override;

  static void Describe(engine::TypeBuilder<HeavyStepTrigger>&) {}
};

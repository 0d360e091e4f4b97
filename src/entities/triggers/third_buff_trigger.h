#pragma once
// A tile that gives the third buff on every move that ends on it, for `stepCount` points.
#include "entities/triggers/step_trigger.h"

class ThirdBuffTrigger : public StepTrigger {
  ENGINE_OBJECT(ThirdBuffTrigger, StepTrigger)

 public:
  void Fire() override;

  static void Describe(engine::TypeBuilder<ThirdBuffTrigger>&) {}
};

#pragma once
// A tile that, once, swaps the player's left and right for `stepCount` points, with the buff popup and
// the buff particles rising from under the tile.
#include "entities/triggers/step_trigger.h"

class ControlsInvertTrigger : public StepTrigger {
  ENGINE_OBJECT(ControlsInvertTrigger, StepTrigger)

 public:
  void Fire() override;

  static void Describe(engine::TypeBuilder<ControlsInvertTrigger>&) {}
};

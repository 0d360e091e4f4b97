#pragma once
// The alarm tile, once: every guard hurries and the alarm overlay shows until the first step of the
// player that set it off once the run score has grown by AlarmPoints (the player's step once that was a
// clone that has gone).
#include "entities/triggers/step_trigger.h"

class AlarmTrigger : public StepTrigger {
  ENGINE_OBJECT(AlarmTrigger, StepTrigger)

 public:
  static constexpr int AlarmPoints = 15;

  void Fire() override;

  static void Describe(engine::TypeBuilder<AlarmTrigger>&) {}
};

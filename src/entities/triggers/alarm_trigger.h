#pragma once
// The alarm tile, once: every guard hurries and the alarm overlay shows until the run score has grown by
// AlarmPoints, whoever earns them (the clone included, even after it has gone).
#include "entities/triggers/step_trigger.h"

class AlarmTrigger : public StepTrigger {
  ENGINE_OBJECT(AlarmTrigger, StepTrigger)

 public:
  static constexpr int AlarmPoints = 15;

  void Fire() override;

  static void Describe(engine::TypeBuilder<AlarmTrigger>&) {}
};

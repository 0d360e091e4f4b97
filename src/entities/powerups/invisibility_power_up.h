#pragma once
// Power-up kind 0: the current player stays hidden for `amount` moves. Activation is counted here; the
// cloak itself comes with the power-ups.
#include "entities/powerups/power_up_trigger.h"

class InvisibilityPowerUp : public PowerUpTrigger {
  ENGINE_OBJECT(InvisibilityPowerUp, PowerUpTrigger)

 public:
  int activations = 0;

  int Kind() override { return 0; }
  void Activate() override { ++activations; }
};

#pragma once
// Power-up kind 2: the track chunk under the current player bursts with effects.
#include "entities/powerups/power_up_trigger.h"

class ChunkEffectPowerUp : public PowerUpTrigger {
  ENGINE_OBJECT(ChunkEffectPowerUp, PowerUpTrigger)

 public:
  int Kind() override { return 2; }
  void Activate() override;

  static void Describe(engine::TypeBuilder<ChunkEffectPowerUp>&) {}
};

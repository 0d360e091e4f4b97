#pragma once
// Power-up kind 3: a decoy appears where the current player stands and, a moment later, makes a noise
// that knocks out every guard within 20 cells.
#include "entities/powerups/power_up_trigger.h"

class SpawnPowerUp : public PowerUpTrigger {
  ENGINE_OBJECT(SpawnPowerUp, PowerUpTrigger)

 public:
  static constexpr const char* DecoyPrefabPath = "Effects/decoy";

  int Kind() override { return 3; }
  void Activate() override;

  static void Describe(engine::TypeBuilder<SpawnPowerUp>&) {}
};

#pragma once
// While it runs its own object shows and the player it began on has the boost stealth, which guards
// respect while the player is not mid-step.
#include "entities/boosts/timed_boost.h"

class StealthBoost : public TimedBoost {
  ENGINE_OBJECT(StealthBoost, TimedBoost)

 public:
  static void Describe(engine::TypeBuilder<StealthBoost>&) {}

 protected:
  void Begin(PlayerCharacter& player) override;
  void End(PlayerCharacter* player) override;
};

#pragma once
// For its seconds of real time the world runs at the slow hold's scale, held by this boost as one source
// among others, and the player it began on moves at its real-time pace (its own share of the duration
// factor is the hold's scale), so a time slow or the heavy buff ending never ends this one's effect.
#include "entities/boosts/timed_boost.h"

class SlowTimeBoost : public TimedBoost {
  ENGINE_OBJECT(SlowTimeBoost, TimedBoost)

 public:
  static void Describe(engine::TypeBuilder<SlowTimeBoost>&) {}

 protected:
  // Any mode but the scaled one counts real time.
  int TimerMode() override { return 0; }
  void Begin(PlayerCharacter& player) override;
  void End(PlayerCharacter* player) override;
};

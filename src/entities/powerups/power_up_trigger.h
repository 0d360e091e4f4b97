#pragma once
// The common base of the power-ups, as far as the continue reaches it: the amount and activation. The
// pickups, the slot and the kinds' own work come with the power-ups.
#include "engine/clr/log.h"
#include "engine/object/reflect.h"
#include "world/grid/entity.h"

class PowerUpTrigger : public Entity {
  ENGINE_OBJECT(PowerUpTrigger, Entity)

 public:
  // Moves (invisibility) or seconds (clone, time slow).
  int amount = 12;

  virtual bool CanUse() { return true; }
  virtual int Kind() { return -1; }
  virtual void Activate() { engine::Debug::LogError("PowerUpTrigger: this power-up does nothing"); }

  static void Describe(engine::TypeBuilder<PowerUpTrigger>& t) { t.Field("amount", &PowerUpTrigger::amount); }
};

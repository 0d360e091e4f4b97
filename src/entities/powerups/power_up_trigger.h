#pragma once
// The common base of the five power-ups: a component on a power-up pickup's object that bobs over its
// cell until the player walks into it, then waits in the power-up slot to be used.
#include <string>

#include "engine/clr/log.h"
#include "engine/object/reflect.h"
#include "engine/physics/collider.h"
#include "world/grid/entity.h"

class PowerUpPickup;

// The kinds by number; their names are what analytics reports.
enum class PowerUpKind { Invisibility = 0, Clone = 1, ChunkEffect = 2, Spawn = 3, TimeSlow = 4 };

class PowerUpTrigger : public Entity {
  ENGINE_OBJECT(PowerUpTrigger, Entity)

 public:
  // The pickup whose object carries this power-up; set by the pickup.
  engine::Ref<PowerUpPickup> ownerPickup;
  engine::Ref<engine::Collider> triggerCollider;
  // Moves (invisibility) or seconds (clone, time slow).
  int amount = 12;

  // Sits at the track height of its cell and bobs 2 above it for good.
  void Start() override;
  // The player's contact hands the power-up to its pickup's collect, once.
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;

  virtual bool CanUse() { return true; }
  virtual int Kind() { return -1; }
  virtual void Activate() { engine::Debug::LogError("PowerUpTrigger: this power-up does nothing"); }

  // The enumerator name of a kind number; "Unknown" outside 0..4.
  static std::string KindName(int kind);

  static void Describe(engine::TypeBuilder<PowerUpTrigger>& t);
};

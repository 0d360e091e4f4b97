#pragma once
// A pickup that turns itself into a power-up at Start (a fixed kind, or by chance one of the first four)
// and, when the player walks into that power-up, bounces and hands it to the power-up slot.
#include "engine/audio/audio_clip.h"
#include "engine/object/reflect.h"
#include "engine/render/particle_system.h"
#include "entities/powerups/power_up_trigger.h"
#include "world/grid/entity.h"

class PowerUpPickup : public Entity {
  ENGINE_OBJECT(PowerUpPickup, Entity)

 public:
  // Random mode keeps the pickup for draws 0..RandomChance out of 0..99.
  static constexpr int RandomChance = 25;

  // Played when the power-up arrives in the slot.
  engine::Ref<engine::ParticleSystem> collectEffect;
  engine::Ref<engine::AudioClip> collectClip;
  // True: always `powerUpKind` (-1 draws one of all five once); false: random mode.
  bool fixedKind = false;
  int powerUpKind = 0;
  int powerUpAmount = 12;

  void Start() override;
  // Adds the power-up of that kind to this object; kinds 0, 1 and 4 take `value` as their amount. None,
  // with an error, for any other kind.
  engine::Ref<PowerUpTrigger> AddPowerUp(int kind, int value);
  // The collect bounce, then the hand-over to the slot; raises PowerUpCollected at once.
  void Collect(engine::Ref<PowerUpTrigger> powerUp);

  static void Describe(engine::TypeBuilder<PowerUpPickup>& t) {
    t.Field("collectEffect", &PowerUpPickup::collectEffect)
        .Field("collectClip", &PowerUpPickup::collectClip)
        .Field("fixedKind", &PowerUpPickup::fixedKind)
        .Field("powerUpKind", &PowerUpPickup::powerUpKind)
        .Field("powerUpAmount", &PowerUpPickup::powerUpAmount);
  }

 private:
  void HandOver(const engine::Ref<PowerUpTrigger>& powerUp);
};

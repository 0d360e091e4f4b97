#pragma once
// The common base of the pickups the player collects by walking into them: the collect bounce, the award
// of score and coins, and the flight to the coin counter. Each kind supplies its own Collect.
#include "engine/audio/audio_clip.h"
#include "engine/object/reflect.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "world/grid/entity.h"

class PickupBase : public Entity {
  ENGINE_OBJECT(PickupBase, Entity)

 public:
  int scoreValue = 100;
  // The award pays score and coins only when this is at least 1.
  int coinValue = 0;
  engine::Ref<engine::ParticleSystem> collectEffect;
  engine::Ref<engine::AudioClip> collectClip;
  engine::Ref<engine::AudioClip> awardClip;
  // Switched off at the first player contact, so a pickup is collected once.
  engine::Ref<engine::Collider> triggerCollider;
  // The spawn table entry that placed this pickup (set by its spawner); -1 when authored in place.
  int spawnId = -1;

  void Awake() override;
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  virtual void Collect() = 0;
  // The bounce; the award runs when it ends. Raises PickupCollected at once.
  void PlayCollect();
  void Award();

  static void Describe(engine::TypeBuilder<PickupBase>& t) {
    t.Field("scoreValue", &PickupBase::scoreValue)
        .Field("coinValue", &PickupBase::coinValue)
        .Field("collectEffect", &PickupBase::collectEffect)
        .Field("collectClip", &PickupBase::collectClip)
        .Field("awardClip", &PickupBase::awardClip)
        .Field("spawnId", &PickupBase::spawnId);
  }
};

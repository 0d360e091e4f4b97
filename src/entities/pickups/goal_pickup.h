#pragma once
// The object at the end of a chosen level: the player walking into it completes the level, the goal
// bounces, pays its award when the bounce ends, and shrinks away where it stands.
#include "engine/audio/audio_clip.h"
#include "engine/object/reflect.h"
#include "engine/physics/collider.h"
#include "engine/render/particle_system.h"
#include "world/grid/entity.h"

class GoalPickup : public Entity {
  ENGINE_OBJECT(GoalPickup, Entity)

 public:
  int scoreValue = 100;
  // The award pays score and coins only when this is at least 1.
  int coinValue = 0;
  engine::Ref<engine::ParticleSystem> collectEffect;
  engine::Ref<engine::AudioClip> collectClip;
  engine::Ref<engine::AudioClip> awardClip;
  // The goal's own collider, switched off at the first player contact so the goal is reached once.
  engine::Ref<engine::Collider> triggerCollider;

  void Awake() override;
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  // Completes the level, then starts the bounce and raises GoalReached at once.
  virtual void Collect();
  // The payout at the end of the bounce, then the shrink.
  void Award();

  static void Describe(engine::TypeBuilder<GoalPickup>& t) {
    t.Field("scoreValue", &GoalPickup::scoreValue)
        .Field("coinValue", &GoalPickup::coinValue)
        .Field("collectEffect", &GoalPickup::collectEffect)
        .Field("collectClip", &GoalPickup::collectClip)
        .Field("awardClip", &GoalPickup::awardClip);
  }
};

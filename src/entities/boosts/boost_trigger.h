#pragma once
// A zone on the track where a boost waits for the player. A boost's countdown begins when its object
// starts, so the boost's object is kept hidden from the zone's wake until the player walks in; then it
// shows and begins on whoever is steered, with its whole time. Used once.
#include <vector>

#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/physics/collider.h"
#include "entities/boosts/timed_boost.h"

class BoostTrigger : public engine::MonoBehaviour {
  ENGINE_OBJECT(BoostTrigger, engine::MonoBehaviour)

 public:
  // The boost that waits; a child of the zone, so hiding it leaves the zone in place.
  engine::Ref<TimedBoost> boost;
  // The zone's own collider, found in Awake and switched off by the contact that starts the boost.
  engine::Ref<engine::Collider> triggerCollider;

  // Hides the boost before it can start; a zone without a boost says so.
  void Awake() override;
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  void OnDestroy() override;

  // The zones whose boost still waits, for the map: only these, never a search of the scene.
  static const std::vector<engine::Ref<BoostTrigger>>& WaitingTriggers() { return waiting_; }
  static void ResetClassWide() { waiting_.clear(); }

  static void Describe(engine::TypeBuilder<BoostTrigger>& t) {
    t.Field("boost", &BoostTrigger::boost).Field("triggerCollider", &BoostTrigger::triggerCollider);
  }

 private:
  void StopWaiting();
  inline static std::vector<engine::Ref<BoostTrigger>> waiting_;
};

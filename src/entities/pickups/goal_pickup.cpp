#include "entities/pickups/goal_pickup.h"

#include "core/events/event_bus.h"
#include "core/session/run_session.h"
#include "engine/tween/tween.h"
#include "entities/pickups/pickup_bounce.h"
#include "world/tags.h"

namespace tween = engine::tween;
using engine::Vector3;

void GoalPickup::Awake() { triggerCollider = GetComponent<engine::Collider>(); }

void GoalPickup::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  if (!other->CompareTag(Tags::Player)) return;
  triggerCollider->set_enabled(false);
  Collect();
}

void GoalPickup::Collect() {
  // The session completes the level first, so a goal reached after the run has ended is its to refuse.
  RunSession::Instance()->LevelComplete();
  engine::Ref<GoalPickup> self(this);
  pickup_bounce::Play(gameObject(), collectClip, [self] {
    if (self != nullptr) self->Award();
  });
  EventBus::Instance()->Raise(GameEventId::GoalReached);
}

void GoalPickup::Award() {
  if (coinValue >= 1) {
    // The level has completed by now; the session still counts these points in the level's total.
    RunSession::Instance()->AddGoalScore(scoreValue);
    pickup_bounce::PayCoins(collectEffect, awardClip, coinValue);
  }
  tween::Scale(gameObject(), Vector3::zero(), 0.5f);
}

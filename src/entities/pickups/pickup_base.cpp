/*
 * Turns the player's contact into a collection: the trigger switches the collider off and calls
 * the kind's own Collect, PlayCollect starts the bounce, and the bounce's end runs Award.
 * PickupCollected is raised as the bounce starts, so its listeners run before score and coins are
 * paid.
 */
#include "entities/pickups/pickup_base.h"

#include "core/events/event_bus.h"
#include "core/session/run_session.h"
#include "entities/effects/screen_hooks.h"
#include "entities/pickups/pickup_bounce.h"
#include "world/tags.h"

void PickupBase::Awake() { triggerCollider = GetComponent<engine::Collider>(); }

void PickupBase::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  if (!other->CompareTag(Tags::Player)) return;
  if (triggerCollider != nullptr) {
    if (!triggerCollider->enabled()) return;
    triggerCollider->set_enabled(false);
  }
  Collect();
}

void PickupBase::PlayCollect() {
  engine::Ref<PickupBase> self(this);
  pickup_bounce::Play(gameObject(), collectClip, [self] {
    if (self != nullptr) self->Award();
  });
  EventBus::Instance()->Raise(GameEventId::PickupCollected);
}

void PickupBase::Award() {
  if (coinValue >= 1) {
    RunSession::Instance()->AddScore(scoreValue);
    pickup_bounce::PayCoins(collectEffect, awardClip, coinValue);
  }
  // The flight runs whether or not anything was paid.
  pickup_bounce::FlyTo(gameObject(), ScreenHooks::CoinTarget());
}

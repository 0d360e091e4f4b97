/*
 * Hides a boost at wake and lists its zone as waiting; the player's contact, or the zone's
 * destruction, takes the zone off that list.
 */
#include "entities/boosts/boost_trigger.h"

#include <algorithm>

#include "engine/clr/log.h"
#include "engine/object/game_object.h"
#include "world/tags.h"

void BoostTrigger::Awake() {
  triggerCollider = GetComponent<engine::Collider>();
  if (boost == nullptr) {
    engine::Debug::LogError("BoostTrigger: " + name() + " has no boost to start");
    // A zone without a boost never joins the waiting list.
    return;
  }
  boost->gameObject()->SetActive(false);
  waiting_.push_back(engine::Ref<BoostTrigger>(this));
}

void BoostTrigger::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  if (!other->CompareTag(Tags::Player) || boost == nullptr) return;
  if (triggerCollider != nullptr) {
    if (!triggerCollider->enabled()) return;
    triggerCollider->set_enabled(false);
  }
  if (boost->gameObject()->activeSelf()) return;
  StopWaiting();
  boost->gameObject()->SetActive(true);
}

void BoostTrigger::OnDestroy() { StopWaiting(); }

void BoostTrigger::StopWaiting() {
  const engine::Ref<BoostTrigger> self(this);
  // Erases every entry equal to this zone, so the repeat call when a used zone is destroyed finds
  // nothing and changes nothing.
  waiting_.erase(std::remove(waiting_.begin(), waiting_.end(), self), waiting_.end());
}

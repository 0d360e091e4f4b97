/*
 * Opens an offer on contact and remembers itself as pending when the offer did open, so a later
 * UsePending reaches the activator behind the purchase.
 */
#include "entities/triggers/random_child_activator.h"

#include "engine/clr/log.h"
#include "engine/math/random.h"
#include "entities/effects/gameplay_effects.h"
#include "entities/effects/screen_hooks.h"
#include "world/tags.h"

void RandomChildActivator::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  // The draw precedes the player check, so another collider may be the one that fixes the numbers.
  if (offerCount == -1) offerCount = engine::Random::Range(0, 100);
  if (offerValue == -1) offerValue = engine::Random::Range(0, 4);
  if (other == nullptr || !other->CompareTag(Tags::Player) || used) return;
  // A false result leaves the earlier pending activator in place.
  if (ScreenHooks::OpenBoostOffer(offerCount, offerValue)) pending_ = engine::Ref<RandomChildActivator>(this);
}

void RandomChildActivator::ShowChild() {
  // Set before the search, so the zone is spent even when no child is found.
  used = true;
  engine::Ref<engine::Transform> parent = transform()->parent();
  revealedObject = parent != nullptr ? parent->Find(RevealedChild) : engine::Ref<engine::Transform>();
  if (revealedObject == nullptr) {
    engine::Debug::LogWarning("RandomChildActivator: " + gameObject()->name() + " has no " + RevealedChild + " to reveal");
    return;
  }
  const engine::Vector3 at = revealedObject->position();
  if (engine::Ref<GameplayEffects> effects = GameplayEffects::Instance(); effects != nullptr)
    effects->PlayRevealEffectAt(at.x, at.y, at.z);
  revealedObject->gameObject()->SetActive(false);
}

// Leaves `pending_` as it is; emptying it is up to ClearPending.
void RandomChildActivator::UsePending() {
  if (engine::Ref<RandomChildActivator> pending = pending_; pending != nullptr) pending->ShowChild();
}

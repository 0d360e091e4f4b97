/*
 * Fills a slot with a half-size display copy of its costume, then gathers the colours and
 * materials of the copy's tinted parts. Start also finds the lock overlay that the other two
 * methods work on. The lock follows the unlock state of the costume itself, not of the copy.
 */
#include "progression/collection/collection_item_slot.h"

#include "core/audio/sound_manager.h"
#include "engine/clr/log.h"
#include "engine/math/quaternion.h"
#include "engine/scene/instantiate.h"
#include "engine/tween/tween.h"

void CollectionItemSlot::Start() {
  if (engine::Ref<engine::Transform> lock = transform()->Find(LockOverlayName); lock != nullptr)
    lockOverlay = lock->gameObject();
  if (companion == nullptr) companion = GetComponent<TransformOscillator>();
  if (displayItem == nullptr) {
    engine::Ref<engine::GameObject> copy = engine::Instantiate(costume->gameObject());
    // A copy takes over its source's active state, so one made from a hidden costume has to be
    // switched on.
    copy->SetActive(true);
    copy->transform()->SetParent(transform());
    // Set after the parent, so these values are relative to the slot.
    copy->transform()->set_localPosition(engine::Vector3::zero());
    copy->transform()->set_localRotation(engine::Quaternion::identity());
    copy->transform()->set_localScale({0.5f, 0.5f, 0.5f});
    displayItem = GetComponentInChildren<CostumeVariant>();
    if (displayItem == nullptr)
      engine::Debug::LogWarning("CollectionItemSlot: no costume found under slot " + gameObject()->name() +
                                " after copying");
  }
  if (costume != nullptr && displayItem != nullptr)
    // The copy is never taken for the costume: it is unlocked, worn and counted under an id of its own.
    displayItem->itemName = std::string(DisplayPrefix) + costume->Id();
  else
    engine::Debug::LogWarning("CollectionItemSlot: a slot without a costume or a display copy");
  variantParts.Clear();
  if (displayItem != nullptr)
    for (const engine::Ref<TintedWearableItem>& part : displayItem->GetComponents<TintedWearableItem>())
      variantParts.Add(part);
  // The parts are listed even for a slot that skips variants; only the three lists below stay
  // untouched.
  if (skipVariants) return;
  buttonColors.Clear();
  variantMaterials.Clear();
  particleColors.Clear();
  // One entry per part goes into each list, so the same index means the same variant in all three.
  for (const engine::Ref<TintedWearableItem>& part : variantParts) {
    buttonColors.Add(part->buttonColor);
    variantMaterials.Add(part->material);
    particleColors.Add(part->particleColor);
  }
}

void CollectionItemSlot::UpdateLockOverlay() {
  if (lockOverlay == nullptr) return;
  lockOverlay->SetActive(!costume->IsUnlocked());
}

void CollectionItemSlot::ShakeLock() {
  SoundManager::Instance()->PlaySound(SoundManager::Instance()->interfaceClip);
  // A call during a running shake still plays the sound but starts no second tween.
  if (engine::tween::IsTweening(shakeTween)) return;
  shakeTween = engine::tween::MoveLocalX(lockOverlay, 0.01f, shakeTime).SetLoopPingPong(3).Id();
}

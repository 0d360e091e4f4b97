#pragma once
// One costume in the collection screens: a half-size display copy of the costume under the slot, the
// copy's variant colours and materials, and a lock overlay shown while the costume is locked.
#include "engine/clr/collections.h"
#include "engine/math/color.h"
#include "engine/object/game_object.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/render/material.h"
#include "progression/collection/costume_variant.h"
#include "progression/collection/tinted_wearable_item.h"
#include "world/props/transform_oscillator.h"

class CollectionItemSlot : public engine::MonoBehaviour {
  ENGINE_OBJECT(CollectionItemSlot, engine::MonoBehaviour)

  engine::Ref<CostumeVariant> costume;
  engine::List<engine::Color> buttonColors;
  engine::List<engine::Material> variantMaterials;
  engine::List<engine::Color> particleColors;
  engine::List<engine::Ref<TintedWearableItem>> variantParts;
  bool skipVariants = false;
  engine::Ref<engine::GameObject> lockOverlay;
  float shakeTime = 0.05f;
  int shakeTween = 0;
  engine::Ref<CostumeVariant> displayItem;
  // The carousel slot on the same object.
  engine::Ref<TransformOscillator> companion;

  // The child shown while the costume is locked.
  static constexpr const char* LockOverlayName = "Lock";
  // Put before the costume's id to form the display copy's own id.
  static constexpr const char* DisplayPrefix = "display_";

  void Start() override;
  void OnEnable() override { UpdateLockOverlay(); }
  void UpdateLockOverlay();
  // A tap on a locked slot: a sound and a short shake of the lock.
  void ShakeLock();
  engine::Ref<CostumeVariant> Item() const { return displayItem; }
  void SetItem(engine::Ref<CostumeVariant> item) { displayItem = std::move(item); }
  engine::Ref<TransformOscillator> Companion() const { return companion; }
  void SetCompanion(engine::Ref<TransformOscillator> value) { companion = std::move(value); }

  static void Describe(engine::TypeBuilder<CollectionItemSlot>& t) {
    t.Field("costume", &CollectionItemSlot::costume)
        .Field("buttonColors", &CollectionItemSlot::buttonColors)
        .Field("variantMaterials", &CollectionItemSlot::variantMaterials)
        .Field("particleColors", &CollectionItemSlot::particleColors)
        .Field("skipVariants", &CollectionItemSlot::skipVariants)
        .Field("lockOverlay", &CollectionItemSlot::lockOverlay)
        .Field("shakeTime", &CollectionItemSlot::shakeTime)
        .Field("shakeTween", &CollectionItemSlot::shakeTween)
        .Field("displayItem", &CollectionItemSlot::displayItem)
        .Field("companion", &CollectionItemSlot::companion)
        .Method("UpdateLockOverlay", &CollectionItemSlot::UpdateLockOverlay)
        .Method("ShakeLock", &CollectionItemSlot::ShakeLock);
  }
};

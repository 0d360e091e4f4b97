/*
 * Checks the slot's lists before adding anything, so a slot registers either all its variants or
 * none.
 */
#include "ui/costumes/costume_variant_registrar.h"

#include <string>

#include "engine/clr/log.h"

void CostumeVariantRegistrar::Start() {
  if (slot == nullptr || !registerVariants) return;
  if (slot->costume == nullptr) {
    engine::Debug::LogWarning("CostumeVariantRegistrar: the slot " + slot->gameObject()->name() + " has no costume");
    return;
  }
  const std::string base = slot->costume->VariantBaseId();
  // The button colours set the number of variants, and surplus entries elsewhere are ignored: 3
  // button colours with 5 materials give 3 items.
  const int count = slot->buttonColors.Count();
  if (slot->variantMaterials.Count() < count || slot->particleColors.Count() < count) {
    engine::Debug::LogWarning("CostumeVariantRegistrar: the slot " + slot->gameObject()->name() +
                              " has fewer materials or particle colours than button colours; no variant is registered");
    return;
  }
  for (int i = 0; i < count; ++i) {
    engine::Ref<TintedWearableItem> item = gameObject()->AddComponent<TintedWearableItem>();
    // One index ties the lists and the id together: a base id of "Hat" with three colours gives
    // Hat0, Hat1 and Hat2.
    item->itemName = base + std::to_string(i);
    item->material = slot->variantMaterials[i];
    item->buttonColor = slot->buttonColors[i];
    item->particleColor = slot->particleColors[i];
  }
}

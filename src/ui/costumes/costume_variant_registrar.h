#pragma once
// Turns a slot's variant lists into items of their own: one TintedWearableItem per variant on this object,
// each under the id the costume's variant unlocks test (its variant base id and the index).
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "progression/collection/collection_item_slot.h"

class CostumeVariantRegistrar : public engine::MonoBehaviour {
  ENGINE_OBJECT(CostumeVariantRegistrar, engine::MonoBehaviour)

 public:
  engine::Ref<CollectionItemSlot> slot;
  bool registerVariants = false;

  void Start() override;

  static void Describe(engine::TypeBuilder<CostumeVariantRegistrar>& t) {
    t.Field("slot", &CostumeVariantRegistrar::slot).Field("registerVariants", &CostumeVariantRegistrar::registerVariants);
  }
};

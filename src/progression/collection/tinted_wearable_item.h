#pragma once
// One colour variant of a costume: its material, the colour of its button and of its particles. Its item id
// is the variant's own id.
#include "core/progress/wearable_item.h"
#include "engine/math/color.h"
#include "engine/object/reflect.h"
#include "engine/render/material.h"

class TintedWearableItem : public WearableItem {
  ENGINE_OBJECT(TintedWearableItem, WearableItem)

  engine::Material material;
  engine::Color buttonColor;
  engine::Color particleColor;

  // Variant colours are authored with any alpha; buttons and particles show them opaque.
  void Awake() override { MakeOpaque(); }
  void MakeOpaque();

  static void Describe(engine::TypeBuilder<TintedWearableItem>& t) {
    t.Field("material", &TintedWearableItem::material)
        .Field("buttonColor", &TintedWearableItem::buttonColor)
        .Field("particleColor", &TintedWearableItem::particleColor)
        .Method("MakeOpaque", &TintedWearableItem::MakeOpaque);
  }
};

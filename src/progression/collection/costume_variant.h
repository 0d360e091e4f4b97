#pragma once
// A costume the player character carries: its own look, the renderers it recolours and its colour
// variants, each unlocked under an id formed from the costume's. A link entry opens a page instead of
// being worn.
#include <string>

#include "core/progress/wearable_item.h"
#include "engine/clr/collections.h"
#include "engine/math/color.h"
#include "engine/object/reflect.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "progression/collection/tinted_wearable_item.h"

class CostumeVariant : public WearableItem {
  ENGINE_OBJECT(CostumeVariant, WearableItem)

  bool isLinkEntry = false;
  std::string linkUrl;
  engine::Material defaultMaterial;
  engine::Color particleColor{0.0f, 0.0f, 0.0f, 0.0f};
  engine::List<engine::Ref<engine::Renderer>> renderers;
  engine::Ref<engine::ParticleSystem> particles;
  engine::List<engine::Ref<TintedWearableItem>> variants;
  engine::Ref<engine::Renderer> excludedRenderer;

  // The text variant ids start with: the costume's id and a fixed suffix.
  static constexpr const char* VariantSuffix = "_variant";

  // A costume dressed in a variant before its first frame keeps the variant.
  void Start() override { ApplyDefaultOnce(); }
  // Gathers the renderers of the costume and its active children and gives each the default material.
  void ApplyDefault();
  // The default look unless the costume has had it: run before a first recolour, so that the renderers
  // are the costume's own (a fresh copy holds its original's list) and its start keeps the colour.
  void ApplyDefaultOnce() {
    if (!applied_) ApplyDefault();
  }
  void SetParticleColor(float r, float g, float b, float a);
  void SetParticleColor(engine::Color color) { SetParticleColor(color.r, color.g, color.b, color.a); }
  // Every gathered renderer but the excluded one takes the material.
  void SetMaterial(const engine::Material& material);
  // Variant 0 is the costume itself; none is unlocked while the costume is locked.
  bool IsVariantUnlocked(int index);
  std::string VariantBaseId();
  std::string VariantId(int index) { return VariantBaseId() + std::to_string(index); }

  static void Describe(engine::TypeBuilder<CostumeVariant>& t) {
    t.Field("isLinkEntry", &CostumeVariant::isLinkEntry)
        .Field("linkUrl", &CostumeVariant::linkUrl)
        .Field("defaultMaterial", &CostumeVariant::defaultMaterial)
        .Field("particleColor", &CostumeVariant::particleColor)
        .Field("renderers", &CostumeVariant::renderers)
        .Field("particles", &CostumeVariant::particles)
        .Field("variants", &CostumeVariant::variants)
        .Field("excludedRenderer", &CostumeVariant::excludedRenderer)
        .Method("ApplyDefault", &CostumeVariant::ApplyDefault);
  }

 private:
  bool applied_ = false;
};

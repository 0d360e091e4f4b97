/*
 * Dresses a costume by writing a material into a gathered list of renderers, and answers whether
 * one of its variants may be worn. ApplyDefault rebuilds that list and SetMaterial touches only
 * what is in it, so the gathering has to come before a change of material.
 */
#include "progression/collection/costume_variant.h"

#include "core/progress/player_progress.h"
#include "engine/clr/log.h"

void CostumeVariant::ApplyDefault() {
  renderers.Clear();
  for (const engine::Ref<engine::Renderer>& r : gameObject()->GetComponentsInChildren<engine::Renderer>()) {
    renderers.Add(r);
    r->material = defaultMaterial;
  }
  SetParticleColor(particleColor);
  applied_ = true;
}

void CostumeVariant::SetParticleColor(float r, float g, float b, float a) {
  particleColor = {r, g, b, a};
  if (particles != nullptr) particles->startColor = particleColor;
}

void CostumeVariant::SetMaterial(const engine::Material& material) {
  for (const engine::Ref<engine::Renderer>& r : renderers) {
    if (excludedRenderer != nullptr && r == excludedRenderer) continue;
    r->material = material;
  }
}

std::string CostumeVariant::VariantBaseId() { return Id() + VariantSuffix; }

bool CostumeVariant::IsVariantUnlocked(int index) {
  // Entries of variants are numbered from 1 here, so an index equal to the count is valid: with 3
  // variants, 3 passes and 4 is refused.
  if (variants.Count() < index) {
    engine::Debug::LogError(gameObject()->name() + ": no costume variant " + std::to_string(index));
    return false;
  }
  engine::Ptr<PlayerProgress> progress = PlayerProgress::Instance();
  if (!progress->IsItemUnlocked(Id())) return false;
  if (index == 0) return true;
  return progress->IsItemUnlocked(VariantId(index));
}

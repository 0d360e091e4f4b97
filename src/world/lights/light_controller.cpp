/*
 * Switches the scene between presets that share one index across lights, materials and particles.
 * Awake must run before ApplyPreset, since it records the brightness that a preset restores.
 * ApplyPreset turns everything down first and then raises the chosen index, so the result does not
 * depend on the preset shown before.
 */
#include "world/lights/light_controller.h"

#include <string>

#include "engine/clr/log.h"
#include "engine/math/color.h"
#include "engine/object/game_object.h"

using engine::Color;
using engine::Ref;

void LightController::Awake() {
  instance_ = Ref<LightController>(this);
  baseIntensities.Clear();
  // A missing light still adds an entry, which keeps the indexes aligned with lights. The
  // intensities must be read before a preset sets them to 0.
  for (const Ref<engine::Light>& light : lights) baseIntensities.Add(light != nullptr ? light->intensity : 0.0f);
}

void LightController::ApplyPreset(int index) {
  // Every list must hold the index: a half-applied preset would leave the scene dark or doubly lit.
  if (index < 0 || index >= lights.Count() || index >= baseIntensities.Count() || index >= presetMaterials.Count() ||
      index >= presetParticles.Count()) {
    engine::Debug::LogError("LightController: no light preset " + std::to_string(index) + " on " +
                            gameObject()->name());
    return;
  }
  for (const Ref<engine::Light>& light : lights)
    if (light != nullptr) light->intensity = 0.0f;
  if (Ref<engine::Light> lit = lights[index]; lit != nullptr) {
    // The other lights are only dimmed, but the chosen one may sit on an inactive object, where
    // intensity alone would show nothing.
    lit->gameObject()->SetActive(true);
    lit->intensity = baseIntensities[index];
  }
  for (engine::Material& material : presetMaterials) material.color = Color(1, 1, 1, 0);
  // Must follow the loop, which has just set this material's alpha to 0 too.
  presetMaterials[index].color = Color::white();
  for (const Ref<engine::ParticleSystem>& particles : presetParticles) {
    if (particles == nullptr) continue;
    particles->Stop();
    particles->emissionEnabled = false;
  }
  if (Ref<engine::ParticleSystem> shown = presetParticles[index]; shown != nullptr) {
    shown->emissionEnabled = true;
    shown->Play();
  }
}

void LightController::ApplyTierPreset(int tier) {
  switch (tier) {
    case 0: ApplyPreset(0); break;
    case 1:
    case 3: ApplyPreset(1); break;
    case 2: ApplyPreset(2); break;
    default: break;
  }
}

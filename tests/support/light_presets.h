#pragma once
// A scene's light controller with one preset per intensity given, each preset a light, a material and a
// particle system, built as a scene builds it: the lists are filled before the controller wakes.
#include <string>
#include <vector>

#include "engine/loop/engine.h"
#include "engine/object/game_object.h"
#include "engine/render/light.h"
#include "engine/render/particle_system.h"
#include "world/lights/light_controller.h"

inline engine::Ref<LightController> MakeLightPresets(engine::Engine& engine, const std::vector<float>& intensities) {
  engine.BeginBuild();
  engine::Ref<LightController> lights = engine::GameObject::Create("Lights")->AddComponent<LightController>();
  for (std::size_t i = 0; i < intensities.size(); ++i) {
    engine::Ref<engine::Light> light =
        engine::GameObject::Create("Light" + std::to_string(i))->AddComponent<engine::Light>();
    light->intensity = intensities[i];
    lights->lights.Add(light);
    lights->presetMaterials.Add(engine::Material());
    lights->presetParticles.Add(
        engine::GameObject::Create("Mood" + std::to_string(i))->AddComponent<engine::ParticleSystem>());
  }
  engine.EndBuild();
  return lights;
}

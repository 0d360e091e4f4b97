#pragma once
// The scene's lighting mood: one light, one material and one particle system per preset index, of which
// one preset is lit at a time. The track picks the preset of its theme tier when it starts.
#include "engine/clr/collections.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"

class LightController : public engine::MonoBehaviour {
  ENGINE_OBJECT(LightController, engine::MonoBehaviour)

 public:
  engine::List<engine::Ref<engine::Light>> lights;
  engine::List<float> baseIntensities;
  engine::List<engine::Material> presetMaterials;
  engine::List<engine::Ref<engine::ParticleSystem>> presetParticles;

  // The scene's controller; none without one.
  static engine::Ref<LightController> Instance() { return instance_; }

  // Records each light's authored intensity as its preset's full brightness.
  void Awake() override;
  // Lights the preset alone; an index outside the lists changes nothing.
  void ApplyPreset(int index);
  // Tiers 0, 1, 2 and 3 light presets 0, 1, 2 and 1; any other tier changes nothing.
  void ApplyTierPreset(int tier);

  static void Describe(engine::TypeBuilder<LightController>& t) {
    t.Field("lights", &LightController::lights)
        .Field("presetMaterials", &LightController::presetMaterials)
        .Field("presetParticles", &LightController::presetParticles);
  }

 private:
  inline static engine::Ref<LightController> instance_;
};

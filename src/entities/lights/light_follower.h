#pragma once
// A stretch of 20 rows over which the lighting cross-fades from one preset of the scene's light controller
// to another, following the current player's steps; before and after the stretch nothing changes.
#include "engine/math/vector3.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/particle_system.h"
#include "world/lights/light_controller.h"

class LightFollower : public engine::MonoBehaviour {
  ENGINE_OBJECT(LightFollower, engine::MonoBehaviour)

 public:
  static constexpr int StretchRows = 20;
  // A light's intensity at the full end of the blend.
  static constexpr float FullIntensity = 1.25f;

  int fromIndex = 0;
  int toIndex = 0;
  engine::Ref<engine::Light> fromLight;
  engine::Ref<engine::Light> toLight;
  // The controller's own materials (they are values there), valid while `controller` lives.
  engine::Material* fromMaterial = nullptr;
  engine::Material* toMaterial = nullptr;
  engine::Ref<engine::ParticleSystem> fromParticles;
  engine::Ref<engine::ParticleSystem> toParticles;
  float startZ = 0.0f;
  float endZ = 0.0f;
  int fromLightTween = -1;
  int toLightTween = -1;
  int fromColorTween = -1;
  int toColorTween = -1;

  void Start() override;
  // Blends by where the step ends within the stretch, over the step's duration.
  void OnPlayerMoved(engine::Vector3 target, float duration);
  // How far into the stretch a z lies, 0 to 1.
  float BlendAt(float z) const;

  static void Describe(engine::TypeBuilder<LightFollower>& t) {
    t.Field("fromIndex", &LightFollower::fromIndex).Field("toIndex", &LightFollower::toIndex);
  }

 private:
  void TweenLight(int& tweenId, const engine::Ref<engine::Light>& light, float to, float duration);
  void TweenMaterial(int& tweenId, engine::Material* material, float alpha, float duration);

  engine::Ref<LightController> controller_;
};

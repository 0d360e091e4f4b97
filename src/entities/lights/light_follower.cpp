/*
 * Ties the blend of two lighting presets to the player's z position. Start fetches both presets
 * from the light controller, measures the stretch from its own position, subscribes to the
 * player's moves and applies the blend once at zero duration. After that OnPlayerMoved turns each
 * step's target into a blend and starts new tweens in place of the old ones, whose ids are kept in
 * the fields. A null controller_ marks a follower that is not set up and turns the handler off.
 */
#include "entities/lights/light_follower.h"

#include <string>

#include "engine/clr/log.h"
#include "engine/math/mathf.h"
#include "engine/object/game_object.h"
#include "engine/tween/tween.h"
#include "entities/player/player_character.h"
#include "world/grid/grid_entity.h"

using engine::Color;
using engine::Ref;
using engine::Vector3;

void LightFollower::Start() {
  controller_ = LightController::Instance();
  if (controller_ == nullptr) {
    engine::Debug::LogError("LightFollower: no light controller in the scene for " + gameObject()->name());
    return;
  }
  LightController& c = *controller_.Get();
  // One index reads all three lists, so it must fit the shortest: with 3 lights, 3 materials and 2
  // particle systems, index 2 is refused.
  const auto holds = [&](int i) {
    return i >= 0 && i < c.lights.Count() && i < c.presetMaterials.Count() && i < c.presetParticles.Count();
  };
  if (!holds(fromIndex) || !holds(toIndex)) {
    engine::Debug::LogError("LightFollower: " + gameObject()->name() + " blends presets " + std::to_string(fromIndex) +
                            " and " + std::to_string(toIndex) + " the light controller lacks");
    // Keeps OnPlayerMoved from reaching the material pointers, which are still null here.
    controller_ = nullptr;
    return;
  }
  fromLight = c.lights[fromIndex];
  fromMaterial = &c.presetMaterials[fromIndex];
  fromParticles = c.presetParticles[fromIndex];
  toLight = c.lights[toIndex];
  toMaterial = &c.presetMaterials[toIndex];
  toParticles = c.presetParticles[toIndex];
  startZ = transform()->position().z;
  endZ = startZ + GridEntity::CellSize.z * StretchRows;
  if (toLight != nullptr) {
    // Darkened before it is activated, so the light does not flash at its old strength.
    toLight->intensity = 0.0f;
    toLight->gameObject()->SetActive(true);
  }
  Ref<PlayerCharacter> player = PlayerCharacter::Current();
  if (player == nullptr) {
    engine::Debug::LogWarning("LightFollower: no current player to follow for " + gameObject()->name());
    return;
  }
  player->AddMovedHandler(this, &LightFollower::OnPlayerMoved);
  OnPlayerMoved(player->transform()->position(), 0.0f);
}

// For a stretch from 40 to 80, z 50 gives 0.25.
float LightFollower::BlendAt(float z) const { return engine::Mathf::Clamp01((z - startZ) / (endZ - startZ)); }

void LightFollower::OnPlayerMoved(Vector3 target, float duration) {
  if (controller_ == nullptr) return;
  // Both ends count as inside, so a step ending exactly on endZ reaches the full blend. A step
  // ending outside starts nothing and leaves running tweens alone.
  if (target.z < startZ || target.z > endZ) return;
  const float t = BlendAt(target.z);
  // Tweens from the previous step would otherwise go on writing the same lights and materials
  // against the new ones.
  for (int id : {fromLightTween, toLightTween, fromColorTween, toColorTween}) engine::tween::Cancel(id);
  // At t 0.25 the first material goes to alpha 0.75 and its light to 0.9375, the second to 0.25
  // and 0.3125.
  TweenMaterial(fromColorTween, fromMaterial, 1.0f - t, duration);
  TweenLight(fromLightTween, fromLight, FullIntensity * (1.0f - t), duration);
  TweenMaterial(toColorTween, toMaterial, t, duration);
  TweenLight(toLightTween, toLight, FullIntensity * t, duration);
  Ref<engine::ParticleSystem> shown = t >= 0.5f ? toParticles : fromParticles;
  Ref<engine::ParticleSystem> hidden = t >= 0.5f ? fromParticles : toParticles;
  if (hidden != nullptr) hidden->emissionEnabled = false;
  if (shown != nullptr) {
    shown->emissionEnabled = true;
    shown->Play();
  }
}

void LightFollower::TweenLight(int& tweenId, const Ref<engine::Light>& light, float to, float duration) {
  if (light == nullptr) return;
  // Starting from the present intensity lets a step that interrupts a fade carry on without a
  // jump.
  tweenId = engine::tween::Value(gameObject(), light->intensity, to, duration, [light](float v) {
              if (light != nullptr) light->intensity = v;
            }).Id();
}

void LightFollower::TweenMaterial(int& tweenId, engine::Material* material, float alpha, float duration) {
  // The controller owns the material; the tween writes it only while the controller lives.
  Ref<LightController> controller = controller_;
  // The target is white with the given alpha, so a tint in the material fades to white as well.
  tweenId = engine::tween::Value(gameObject(), material->color, Color(1, 1, 1, alpha), duration,
                                 [controller, material](Color c) {
                                   if (controller != nullptr) material->color = c;
                                 })
                .Id();
}

/*
 * Turns the lookout's head toward its target on every update and, on defeat, hides the held object
 * with an effect before the base guard decides the outcome. Patrol, alerts and noises are
 * inherited unchanged.
 */
#include "entities/guards/lookout_enemy.h"

#include "engine/clr/log.h"
#include "engine/math/quaternion.h"
#include "engine/object/transform.h"
#include "entities/effects/gameplay_effects.h"

using engine::Vector3;

void LookoutEnemy::LookAtTarget() {
  if (head == nullptr || lookTarget == nullptr) {
    // Authored without them: said once, not every frame.
    if (!missingLogged_)
      engine::Debug::LogError(gameObject()->name() + ": a lookout needs a head and a look target");
    missingLogged_ = true;
    return;
  }
  const Vector3 toward = lookTarget->transform()->position() - head->transform()->position();
  // Head and target at the same point give no direction to look in, so the old rotation stays.
  if (toward.sqrMagnitude() <= 0.0f) return;
  head->transform()->set_rotation(engine::Quaternion::LookRotation(toward));
}

bool LookoutEnemy::Defeat(bool force) {
  if (lookoutObject != nullptr) {
    const Vector3 at = lookoutObject->transform()->position();
    if (auto effects = GameplayEffects::Instance(); effects != nullptr) effects->PlayRevealEffectAt(at.x, at.y, at.z);
    lookoutObject->SetActive(false);
  }
  // The base result is passed on, so callers still learn whether the guard went down.
  return EnemyCharacter::Defeat(force);
}

void LookoutEnemy::Describe(engine::TypeBuilder<LookoutEnemy>& t) {
  t.Field("lookoutObject", &LookoutEnemy::lookoutObject)
      .Field("head", &LookoutEnemy::head)
      .Field("lookTarget", &LookoutEnemy::lookTarget)
      .Method("LookAtTarget", &LookoutEnemy::LookAtTarget);
}

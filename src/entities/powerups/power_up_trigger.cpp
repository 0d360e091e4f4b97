/*
 * Sets a power-up at its track height, starts its bobbing, and passes it to its pickup when the
 * player's collider enters. The collider found at start also serves as the collected mark: once a
 * contact has disabled it, later contacts return before reaching the pickup.
 */
#include "entities/powerups/power_up_trigger.h"

#include "engine/object/transform.h"
#include "engine/tween/tween.h"
#include "entities/pickups/power_up_pickup.h"
#include "world/tags.h"
#include "world/track/track_manager.h"

namespace {
constexpr float BobHeight = 2.0f;
constexpr float BobTime = 1.0f;
}  // namespace

void PowerUpTrigger::Start() {
  if (engine::Ref<TrackManager> track = TrackManager::Instance(); track != nullptr) {
    const engine::Vector3 cell = UpdateCell();
    engine::Vector3 at = transform()->position();
    at.y = track->GetHeight(cell.x, cell.y, cell.z);
    transform()->set_position(at);
  }
  // Must follow the height change above, since the target is built from the current local y: from
  // 3 the object moves up to 5.
  engine::tween::MoveLocalY(gameObject(), transform()->localPosition().y + BobHeight, BobTime).SetLoopPingPong(0);
  triggerCollider = GetComponent<engine::Collider>();
}

void PowerUpTrigger::OnTriggerEnter(engine::Ref<engine::Collider> other) {
  if (!other->CompareTag(Tags::Player)) return;
  if (triggerCollider != nullptr && !triggerCollider->enabled()) return;
  if (ownerPickup != nullptr) ownerPickup->Collect(engine::Ref<PowerUpTrigger>(this));
  if (triggerCollider != nullptr) triggerCollider->set_enabled(false);
}

void PowerUpTrigger::Describe(engine::TypeBuilder<PowerUpTrigger>& t) {
  t.Field("ownerPickup", &PowerUpTrigger::ownerPickup).Field("amount", &PowerUpTrigger::amount);
}

std::string PowerUpTrigger::KindName(int kind) {
  // The base class reports kind -1. Casting that to the enum is valid, matches no case and ends at
  // "Unknown".
  switch (static_cast<PowerUpKind>(kind)) {
    case PowerUpKind::Invisibility: return "Invisibility";
    case PowerUpKind::Clone: return "Clone";
    case PowerUpKind::ChunkEffect: return "ChunkEffect";
    case PowerUpKind::Spawn: return "Spawn";
    case PowerUpKind::TimeSlow: return "TimeSlow";
  }
  return "Unknown";
}

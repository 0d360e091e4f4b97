#include "entities/powerups/clone_power_up.h"

#include <string>

#include "core/audio/sound_manager.h"
#include "engine/clr/log.h"
#include "engine/math/quaternion.h"
#include "engine/object/transform.h"
#include "engine/scene/instantiate.h"
#include "entities/effects/gameplay_effects.h"

using engine::Ref;
using engine::Vector3;

Ref<PlayerClone> ClonePowerUp::StartClone(Vector3 cell, Ref<engine::GameObject> prefab) {
  if (waitingPlayer_ != nullptr) {
    engine::Debug::LogError("ClonePowerUp: a clone is already active");
    return {};
  }
  Ref<PlayerCharacter> player = PlayerCharacter::Current();
  if (player == nullptr) {
    engine::Debug::LogError("ClonePowerUp: there is no player to clone");
    return {};
  }
  const Vector3 at = GridEntity::CellToWorld(cell.x, cell.y, cell.z);
  waitingPlayer_ = player;
  player->set_enabled(false);
  // The clone's wake makes it the current player.
  Ref<PlayerClone> clone;
  if (prefab != nullptr) {
    clone = engine::Instantiate(prefab, at, engine::Quaternion::identity())->GetComponent<PlayerClone>();
  } else {
    Ref<engine::GameObject> object = engine::GameObject::Create("PlayerClone");
    object->transform()->set_position(at);
    clone = object->AddComponent<PlayerClone>();
  }
  if (clone == nullptr) {
    engine::Debug::LogError("ClonePowerUp: the clone prefab has no PlayerClone");
    waitingPlayer_ = nullptr;
    PlayerCharacter::SetCurrent(player);
    player->set_enabled(true);
    return {};
  }
  clone->waitingPlayer = player;
  return clone;
}

void ClonePowerUp::EndClone(bool swap) {
  engine::Debug::LogError(std::string("ClonePowerUp: clone ended, swap ") + (swap ? "true" : "false"));
  Ref<PlayerCharacter> player = waitingPlayer_;
  if (player == nullptr) {
    engine::Debug::LogError("ClonePowerUp: no clone is active");
    return;
  }
  Ref<PlayerCharacter> clone = PlayerCharacter::Current();
  Vector3 marked = player->transform()->position();
  if (clone != nullptr && clone != player) {
    marked = clone->transform()->position();
    clone->gameObject()->SetActive(false);
    clone->set_enabled(false);
    // Gone for good, so none of its tweens or named calls outlives it.
    engine::Object::Destroy(Ref<engine::Object>(clone->gameObject()));
  }
  PlayerCharacter::SetCurrent(player);
  PlayerCharacter::UpdateCurrentCell(player);
  Ref<GameplayEffects> effects = GameplayEffects::Instance();
  auto returnEffect = [&] {
    if (effects == nullptr) return;
    const Vector3 at = player->transform()->position();
    effects->PlayReturnEffectAt(at.x, at.y, at.z);
  };
  if (swap) {
    if (effects != nullptr) {
      const Vector3 at = player->transform()->position();
      effects->PlayWarpEffectAt(at.x, at.y, at.z);
    }
    if (Ref<SoundManager> sound = SoundManager::Instance(); sound != nullptr && sound->reviveClip != nullptr)
      sound->PlaySound(sound->reviveClip);
    player->transform()->set_position(marked);
    PlayerCharacter::UpdateCurrentCell(player);
    player->Move(Vector3::zero());
    waitingPlayer_ = nullptr;
    player->set_enabled(true);
    returnEffect();
  } else {
    waitingPlayer_ = nullptr;
    player->set_enabled(true);
    returnEffect();
    player->Move(Vector3::zero());
  }
}

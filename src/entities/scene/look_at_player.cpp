/*
 * Rebuilds the object's rotation each frame from the vector that runs from it to the current
 * player.
 */
#include "entities/scene/look_at_player.h"

#include "engine/math/quaternion.h"
#include "engine/object/transform.h"
#include "entities/player/player_character.h"

void LookAtPlayer::Update() {
  engine::Ref<PlayerCharacter> player = PlayerCharacter::Current();
  if (player == nullptr) return;
  const engine::Vector3 forward = player->transform()->position() - transform()->position();
  // A zero vector gives no direction to look in.
  if (forward == engine::Vector3::zero()) return;
  transform()->set_rotation(engine::Quaternion::LookRotation(forward));
}

/*
 * Puts the cloak on in Begin and takes it off in End, passing the boost itself as the key for the
 * player's hold.
 */
#include "entities/boosts/cloak_boost.h"

#include "entities/player/player_character.h"

void CloakBoost::Begin(PlayerCharacter& player) {
  engine::Debug::Log("CloakBoost: begins");
  if (attachedObject != nullptr && player.model != nullptr) player.AttachToModel(attachedObject);
  if (shownObject != nullptr) shownObject->SetActive(true);
  player.HoldCloak(this);
}

void CloakBoost::End(PlayerCharacter* player) {
  engine::Debug::Log("CloakBoost: ends");
  if (attachedObject != nullptr) {
    // With the player gone, the object is still put back under its home parent directly.
    if (player != nullptr) player->AttachTo(attachedObject, homeParent);
    else attachedObject->transform()->SetParent(homeParent);
  }
  if (shownObject != nullptr) shownObject->SetActive(false);
  if (player != nullptr) player->LeaveCloak(this);
  DropTimer();
  TimedItemBase::OnEnd();
}

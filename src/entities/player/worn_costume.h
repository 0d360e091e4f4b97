#pragma once
// The item id of the costume the current player wears, as analytics reports it; empty when there is
// no player or it wears nothing.
#include <string>

#include "entities/player/player_character.h"

inline std::string WornCostumeId() {
  engine::Ref<PlayerCharacter> player = PlayerCharacter::Current();
  if (player == nullptr || player->wornItem == nullptr) return std::string();
  return player->wornItem->Id();
}

/*
 * Catches the player only over code 2 ground within maxHeightGap, a gap exactly equal to it still
 * passing; every other code blocks the cell. Stealth still shields the player here.
 */
#include "entities/detection/permissive_detection_cell.h"

#include <cmath>

#include "engine/clr/log.h"
#include "entities/player/player_character.h"

void PermissiveDetectionCell::TestPlayer() {
  engine::Ref<PlayerCharacter> player = PlayerOnCell();
  if (player == nullptr || ShieldedByStealth(*player)) return;
  if (logDetails)
    engine::Debug::LogError(Name() + ": caught the player on cell " + std::to_string(cellX) + " row " +
                            std::to_string(cellZ));
  player->Caught();
}

bool PermissiveDetectionCell::IsBlocked(int code, float ground) {
  if (code != 2) return true;
  return std::fabs(zoneHeight - ground) > maxHeightGap;
}

/*
 * Sets the player's boostStealth to 2 for the run and back to 0 at the end, if the player still
 * exists.
 */
#include "entities/boosts/stealth_boost.h"

#include "entities/player/player_character.h"

void StealthBoost::Begin(PlayerCharacter& player) {
  engine::Debug::Log("StealthBoost: begins");
  ShowSelf(true);
  player.boostStealth = 2;
}

void StealthBoost::End(PlayerCharacter* player) {
  engine::Debug::Log("StealthBoost: ends");
  ShowSelf(false);
  if (player != nullptr) player->boostStealth = 0;
  DropTimer();
}

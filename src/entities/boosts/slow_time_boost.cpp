/*
 * Holds slow time under this boost's own key and gives the player a matching time factor, and End
 * releases both.
 */
#include "entities/boosts/slow_time_boost.h"

#include "entities/effects/screen_hooks.h"
#include "entities/player/player_character.h"

void SlowTimeBoost::Begin(PlayerCharacter& player) {
  engine::Debug::Log("SlowTimeBoost: begins");
  ShowSelf(true);
  ScreenHooks::HoldSlowTime(this);
  // A zero scale is not passed on, since step durations are multiplied by this factor.
  if (const float scale = ScreenHooks::SlowHoldScale(); scale != 0.0f) player.SetTimeFactorA(this, scale);
}

void SlowTimeBoost::End(PlayerCharacter* player) {
  engine::Debug::Log("SlowTimeBoost: ends");
  ScreenHooks::ReleaseSlowTime(this);
  if (player != nullptr) player->SetTimeFactorA(this, 1.0f);
  DropTimer();
  ShowSelf(false);
}

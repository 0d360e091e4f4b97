#include "entities/player/player_resets.h"

#include "core/events/event_bus.h"
#include "engine/loop/engine.h"
#include "entities/player/player_character.h"
#include "entities/player/player_clone.h"
#include "entities/powerups/clone_power_up.h"
#include "entities/powerups/invisibility_power_up.h"
#include "entities/powerups/power_up_badge.h"
#include "entities/powerups/power_up_slot.h"
#include "entities/powerups/time_slow_power_up.h"

namespace {

void ClearAll() {
  PlayerCharacter::ResetClassWide();
  PlayerClone::ClearMovedHandlers();
  ClonePowerUp::ResetClassWide();
  PowerUpSlot::ResetClassWide();
  InvisibilityPowerUp::ResetClassWide();
  TimeSlowPowerUp::ResetClassWide();
  PowerUpBadge::Reset();
}

}  // namespace

void RegisterPlayerResets() {
  engine::Engine::AddResetHook("PlayerCharacter.classWide", ClearAll);
  // Runs on every scene load, after the old scene is gone, and whenever a bus wakes. A bus that wakes
  // while a player is live (first used mid-scene) must leave that scene's listeners and player alone.
  EventBus::AddClassWideReset("PlayerCharacter", [] {
    if (PlayerCharacter::Current() != nullptr) return;
    ClearAll();
  });
}

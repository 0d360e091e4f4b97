#pragma once
// Power-up kind 1, as far as the clone itself reaches it (the power-ups issue finishes it): handing control
// from the player to a clone on a cell and back. Its timer, badge, popup, camera and marker come later.
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "entities/player/player_character.h"
#include "entities/player/player_clone.h"
#include "entities/powerups/power_up_trigger.h"

class ClonePowerUp : public PowerUpTrigger {
  ENGINE_OBJECT(ClonePowerUp, PowerUpTrigger)

 public:
  int Kind() override { return 1; }

  // The real player while a clone acts, otherwise none: the active-clone flag.
  static engine::Ref<PlayerCharacter> WaitingPlayer() { return waitingPlayer_; }
  // Disables the current player and spawns a clone on the cell (a copy of `prefab`, or a bare clone), which
  // becomes the current player. None, with an error, while a clone acts or with no player.
  static engine::Ref<PlayerClone> StartClone(engine::Vector3 cell, engine::Ref<engine::GameObject> prefab = {});
  // Ends the clone: the real player is current again, moved to where the clone stood when `swap` (the clone
  // lasted its time), left where it waited when not (the clone was caught).
  static void EndClone(bool swap);
  // No clone is active any more (a scene load, tear-down between tests).
  static void ResetClassWide() { waitingPlayer_ = nullptr; }

 private:
  inline static engine::Ref<PlayerCharacter> waitingPlayer_;
};

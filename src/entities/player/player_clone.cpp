#include "entities/player/player_clone.h"

#include "entities/powerups/clone_power_up.h"

void PlayerClone::Awake() { WakeAsCurrent(); }

void PlayerClone::Update() { ReadSwipeInput(); }

void PlayerClone::OnMoveFinished() {
  // An ended clone may still finish a move it began; by then the real player's cell is the current one.
  if (Current() != engine::Ref<PlayerCharacter>(this)) return;
  PlayerClone::RaiseMoved();
  UpdateCurrentCell(engine::Ref<CharacterBase>(this));
  PlayerCharacter::RaiseMoved();
}

void PlayerClone::Caught() { ClonePowerUp::EndClone(false); }

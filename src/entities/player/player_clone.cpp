#include "entities/player/player_clone.h"

#include "engine/math/mathf.h"
#include "entities/powerups/clone_power_up.h"

void PlayerClone::Awake() {
  WakeAsCurrent();
  // Rows behind the spawn were never gained: counting starts where the clone appears (or at the start
  // rows, when it appears among them).
  furthestRow = engine::Mathf::Max(furthestRow, engine::CastToInt(UpdateCell().z));
}

void PlayerClone::Update() {
  if (!PickerTakesTouch()) ReadSwipeInput();
}

void PlayerClone::OnMoveFinished() {
  // An ended clone may still finish a move it began; by then the real player's cell is the current one.
  if (Current() != engine::Ref<PlayerCharacter>(this)) return;
  PlayerClone::RaiseMoved();
  // A guard refreshing on that event may have seen the clone and ended it: the real player is current.
  if (Current() != engine::Ref<PlayerCharacter>(this)) return;
  UpdateCurrentCell(engine::Ref<CharacterBase>(this));
  PlayerCharacter::RaiseMoved();
}

void PlayerClone::Caught() { ClonePowerUp::EndClone(false); }

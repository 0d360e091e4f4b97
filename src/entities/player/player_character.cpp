#include "entities/player/player_character.h"

#include "core/session/game_session.h"
#include "engine/math/mathf.h"

void PlayerCharacter::UpdateCurrentCell(const engine::Ref<CharacterBase>& character) {
  currentCell_ = character->UpdateCell();
}

void PlayerCharacter::Awake() {
  CharacterBase::Awake();
  current_ = engine::Ref<PlayerCharacter>(this);
  UpdateCurrentCell(engine::Ref<CharacterBase>(this));
}

void PlayerCharacter::OnMoveFinished() { UpdateCurrentCell(engine::Ref<CharacterBase>(this)); }

void PlayerCharacter::AddRowScore(int rows) {
  const int reached = engine::CastToInt(currentCell_.z + static_cast<float>(rows));
  if (reached <= furthestRow) return;
  GameSession::Instance()->AddScore(rows);
  furthestRow = reached;
}

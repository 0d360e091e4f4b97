#include "ui/menu/player_action_button.h"

#include "engine/clr/log.h"
#include "entities/player/player_character.h"
#include "ui/menu/menu_targets.h"

void PlayerActionButton::OnClick() {
  if (PlayerCharacter::Current() == nullptr) MenuTargets::Missing("current PlayerCharacter", "PlayerActionButton");
  engine::Debug::LogWarning("PlayerActionButton: the player character has no linked action to trigger");
}

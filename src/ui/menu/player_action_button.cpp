/*
 * Each click looks up the current player afresh and triggers its linked action; with no player it
 * throws.
 */
#include "ui/menu/player_action_button.h"

#include "entities/player/player_character.h"
#include "ui/menu/menu_targets.h"

void PlayerActionButton::OnClick() {
  engine::Ref<PlayerCharacter> player = PlayerCharacter::Current();
  if (player == nullptr) {
    MenuTargets::Missing("current PlayerCharacter", "PlayerActionButton");
    return;
  }
  player->TriggerLinkedAction();
}

#include "entities/pickers/teleport_target_picker.h"

#include "engine/clr/log.h"
#include "engine/math/mathf.h"
#include "entities/player/player_character.h"

void TeleportTargetPicker::OnCellChosen(int x, int /*y*/, int z) {
  Close();
  engine::Ref<PlayerCharacter> player = PlayerCharacter::Current();
  if (player == nullptr) {
    engine::Debug::LogError("TeleportTargetPicker: there is no player to warp");
    return;
  }
  // Heights are the track's at the landing, so only x and z make the offset.
  const engine::Vector3 from = player->UpdateCell();
  player->WarpOut(x - engine::CastToInt(from.x), 0, z - engine::CastToInt(from.z));
}

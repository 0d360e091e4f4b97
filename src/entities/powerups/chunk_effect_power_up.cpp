/*
 * Shows the popup, then finds the track chunk that holds the current player's row and has it
 * scatter its effects; a missing track manager and a missing chunk end in the same logged error.
 */
#include "entities/powerups/chunk_effect_power_up.h"

#include <cmath>
#include <string>

#include "engine/clr/log.h"
#include "entities/effects/gameplay_effects.h"
#include "entities/player/player_character.h"
#include "world/track/track_manager.h"

namespace {
const std::string kPopup = "SCATTER";
}  // namespace

void ChunkEffectPowerUp::Activate() {
  if (engine::Ref<GameplayEffects> effects = GameplayEffects::Instance(); effects != nullptr) effects->ShowPopup(kPopup);
  engine::Ref<TrackManager> track = TrackManager::Instance();
  // Truncation drops the fraction, so a z of 7.9 looks up row 7.
  engine::Ref<TrackChunk> chunk =
      track != nullptr ? track->FindChunk(static_cast<int>(std::trunc(PlayerCharacter::CurrentCell().z)))
                       : engine::Ref<TrackChunk>();
  if (chunk == nullptr) {
    engine::Debug::LogError("ChunkEffectPowerUp: no track chunk under the player");
    return;
  }
  chunk->ScatterEffects();
}

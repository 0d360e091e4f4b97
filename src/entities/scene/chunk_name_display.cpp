/*
 * Listens for the player's moves and, after each, copies the name of the chunk at the player's row
 * into the label. The row is the z of the player's current cell, cut to an integer.
 */
#include "entities/scene/chunk_name_display.h"

#include "engine/clr/log.h"
#include "engine/object/game_object.h"
#include "entities/player/player_character.h"
#include "world/track/track_manager.h"

void ChunkNameDisplay::Start() { PlayerCharacter::AddMovedHandler(this, &ChunkNameDisplay::ShowChunkName); }

void ChunkNameDisplay::ShowChunkName() {
  engine::Ref<TrackManager> track = TrackManager::Instance();
  if (label == nullptr || track == nullptr) {
    engine::Debug::LogError("ChunkNameDisplay: " + gameObject()->name() + " has no label or no track to name");
    return;
  }
  engine::Ref<TrackChunk> chunk = track->FindChunk(static_cast<int>(PlayerCharacter::CurrentCell().z));
  if (chunk == nullptr) return;
  label->text = chunk->gameObject()->name();
}

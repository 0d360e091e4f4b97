/*
 * Joins chunks of one theme tier into a row axis of their own and answers height, cell-code and
 * actor queries on it. AddChunk extends the running sums, and the row lookups search those sums to
 * turn a section row into a chunk and its local row. Actor queries walk the list instead.
 */
#include "world/track/track_section.h"

#include <algorithm>

#include "engine/clr/log.h"
#include "engine/math/mathf.h"
#include "world/track/track_manager.h"

using engine::Ref;

int TrackSection::AddChunk(Ref<TrackChunk> chunk) {
  if (chunk == nullptr) return -1;
  if (chunk->ThemeTier != ThemeTier) {
    engine::Debug::LogError(gameObject()->name() + ": only chunks of the section's theme tier can join it");
    return -1;
  }
  chunk->EnsureBuilt();
  // Read before ChunkLengths grows; otherwise the count check in FindIndex would rebuild the sums
  // too early and the push_back would duplicate an entry.
  const int total = TotalLength();
  chunk->StartRow = total;
  Chunks.Add(chunk);
  ChunkLengths.Add(chunk->Length);
  ends_.push_back(total + chunk->Length);
  for (const auto& actor : chunk->Actors) Actors.Add(actor);
  return ends_.back();
}

int TrackSection::FindIndex(int z) const {
  if (static_cast<int>(ends_.size()) != ChunkLengths.Count()) {
    ends_.clear();
    int sum = 0;
    for (int length : ChunkLengths) ends_.push_back(sum += length);
  }
  // The first sum above z wins: with sums 10 and 30, row 10 is in chunk 1 and row 30 in none.
  auto it = std::upper_bound(ends_.begin(), ends_.end(), z);
  if (it == ends_.end()) return -1;
  const int index = static_cast<int>(it - ends_.begin());
  return index < Chunks.Count() ? index : -1;
}

int TrackSection::TotalLength() const {
  FindIndex(0);
  return ends_.empty() ? 0 : ends_.back();
}

Ref<TrackChunk> TrackSection::FindChunk(int z) const {
  const int index = FindIndex(z);
  return index < 0 ? Ref<TrackChunk>() : Chunks[index];
}

float TrackSection::GetHeight(int x, int y, int z) const {
  Ref<TrackChunk> chunk = FindChunk(z);
  return chunk == nullptr ? TrackManager::PastEndHeight : chunk->GetHeight(x, y, z - chunk->StartRow);
}

int TrackSection::GetCellCode(int x, int y, int z) const {
  Ref<TrackChunk> chunk = FindChunk(z);
  return chunk == nullptr ? TrackManager::PastEndCode : chunk->GetCellCode(x, y, z - chunk->StartRow);
}

Ref<GridActor> TrackSection::EntityAt(int x, int /*y*/, int z) {
  for (const auto& actor : Actors) {
    if (actor == nullptr) continue;
    // Each actor's cell is refreshed as it is asked, so the cost grows with the number of actors.
    const engine::Vector3 cell = actor->UpdateCell();
    if (cell.x == static_cast<float>(x) && cell.z == static_cast<float>(z)) return actor;
  }
  return {};
}

Ref<GridActor> TrackSection::EntityAt(float x, float y, float z) {
  return EntityAt(engine::CastToInt(x), engine::CastToInt(y), engine::CastToInt(z));
}

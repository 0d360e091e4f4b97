#pragma once
// A self-contained chunk container with the track's lookups over its own chunks, for pieces of track that
// live apart from the scene's track manager. It takes only chunks of its own theme tier.
#include <vector>

#include "engine/clr/collections.h"
#include "engine/clr/event.h"
#include "engine/object/reflect.h"
#include "world/grid/entity.h"
#include "world/grid/grid_actor.h"
#include "world/track/track_chunk.h"

// No arguments, no result; nothing raises it.
using TrackSectionCallback = engine::Event<>;

class TrackSection : public Entity {
  ENGINE_OBJECT(TrackSection, Entity)

 public:
  int ThemeTier = 0;
  engine::List<engine::Ref<TrackChunk>> Chunks;
  engine::List<int> ChunkLengths;
  engine::List<engine::Ref<GridActor>> Actors;
  TrackSectionCallback Changed;

  TrackSectionCallback::Token AddChangedHandler(engine::EventOwner owner, std::function<void()> handler) {
    return Changed.Add(std::move(owner), std::move(handler));
  }
  void RemoveChangedHandler(TrackSectionCallback::Token token) { Changed.Remove(token); }

  // Registers as the track manager does and returns the new total; a chunk of another theme tier is
  // refused with an error and -1.
  int AddChunk(engine::Ref<TrackChunk> chunk);
  int TotalLength() const;
  engine::Ref<TrackChunk> FindChunk(int z) const;
  // 500 when no chunk holds the row.
  float GetHeight(int x, int y, int z) const;
  // -2 when no chunk holds the row.
  int GetCellCode(int x, int y, int z) const;
  // The first of its actors whose current cell has x and z; no player check.
  engine::Ref<GridActor> EntityAt(int x, int y, int z);
  engine::Ref<GridActor> EntityAt(float x, float y, float z);

  static void Describe(engine::TypeBuilder<TrackSection>& t) {
    t.Field("ThemeTier", &TrackSection::ThemeTier).Field("Chunks", &TrackSection::Chunks);
  }

 private:
  // Running sums of ChunkLengths, rebuilt when the list was changed directly.
  mutable std::vector<int> ends_;
  int FindIndex(int z) const;
};

#pragma once
// A place in a track chunk that asks the spawn table once, when it starts, for something to put there: a
// pickup of its chunk's tier, or (half the time) nothing. The pickup is placed on the spawner and told
// which entry it came from.
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "engine/render/particle_system.h"
#include "world/grid/entity.h"
#include "world/track/track_chunk.h"

class TableSpawner : public Entity {
  ENGINE_OBJECT(TableSpawner, Entity)

 public:
  // Shown while authoring; hidden when the spawner starts.
  engine::Ref<engine::GameObject> placeholder;
  // The chunk holding the spawner's row, found at start.
  engine::Ref<TrackChunk> chunk;
  engine::Ref<engine::ParticleSystem> spawnEffect;

  void Start() override;
  // Places the table's pick for the chunk; a missing chunk logs and places nothing.
  void SpawnFromTable(const engine::Ref<TrackChunk>& chunk);

  static void Describe(engine::TypeBuilder<TableSpawner>& t) {
    t.Field("placeholder", &TableSpawner::placeholder)
        .Field("chunk", &TableSpawner::chunk)
        .Field("spawnEffect", &TableSpawner::spawnEffect);
  }

 private:
  // The global track row of its position (nearest, halves to even).
  int Row() const;
};

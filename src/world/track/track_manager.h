#pragma once
// The one track of a scene: the registry of chunks in track order, so that any cell (x, z) maps to one
// chunk and a row inside it; the height, cell-code and actor-on-cell lookups that moves, guards, pickups
// and triggers ask; and the track's building (an endless track from the level definition, or a chosen
// level's chunks).
//
// Rows are global: row 0 is the first row of the first registered chunk, and a chunk covers its start
// row to start row + length - 1; it lies at world z = start row x 9, so a world cell z is a global row.
// Lookups outside the track never fail: height 500, cell code -2, no actor, no chunk. Their cost does not
// grow with the track: a binary search over the running row totals finds the chunk of a row, a per-cell
// index kept current as actors move finds the actor on a cell, and only the chunks near the player are
// shown or hidden as it moves.
#include <string>
#include <vector>

#include "core/events/game_event.h"
#include "engine/clr/collections.h"
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "world/grid/grid_actor.h"
#include "world/track/track_actor_list.h"
#include "world/track/track_chunk.h"

class LevelDefinition;
class LevelDescriptor;
class LevelSetAsset;

class TrackManager : public engine::MonoBehaviour {
  ENGINE_OBJECT(TrackManager, engine::MonoBehaviour)

 public:
  // Rows: the track spawns while the player is within 3 x 30 rows of its end, and a chunk shows itself
  // only while the player is within 30 rows of it.
  static constexpr int LookAhead = 30;
  static constexpr float PastEndHeight = 500.0f;
  static constexpr int PastEndCode = -2;
  // The child of the manager that spawned chunks are parented to.
  static inline const std::string ChunkParentName = "Chunks";

  // The level being played; none in the endless mode and in the first-run level.
  engine::Ref<LevelDescriptor> Level;
  // Setting. False: endless track from the level definition. True: a chosen level.
  bool IsLevelMode = false;
  // Setting: chunks placed in the scene, registered first.
  engine::List<engine::Ref<TrackChunk>> SceneChunks;
  // Every registered chunk in track order, and its row count. Written only by RegisterChunk.
  engine::List<engine::Ref<TrackChunk>> Chunks;
  engine::List<int> ChunkLengths;
  // The grid actors of all registered chunks, chunk after chunk, indexed by the cell each stands on as it
  // moves. Guards and gates that leave the track call Actors.Remove.
  TrackActorList Actors;
  // Setting: shown when the level mode starts without a chosen level.
  engine::Ref<engine::GameObject> FirstRunRoot;
  // Settings: the environment of theme tier 0 (and of any tier outside 0..3), of tiers 1 and 3, of tier 2.
  engine::List<engine::Ref<engine::GameObject>> TierEnvironments;
  // Theme tier of the running level, from its first chunk; 0 in the endless mode.
  int Tier = 0;
  engine::Ref<LevelDefinition> Definition;
  // The set the levels of this scene belong to.
  engine::Ref<LevelSetAsset> LevelSet;

  // The scene's manager; none when its scene is gone.
  static engine::Ref<TrackManager> Instance() { return instance_; }

  void Awake() override;
  void Start() override;

  // Registry and lookups. x, y, z are cell coordinates; y is ignored; floats truncate toward zero.
  int TotalLength() const;
  // Start row = the current total; appends the chunk, its length and its actors; returns the new total.
  int RegisterChunk(engine::Ref<TrackChunk> chunk);
  // The chunk holding row z; a negative z gives the first chunk; none at or past the end.
  engine::Ref<TrackChunk> FindChunk(int z);
  // The chunk's index in Chunks for row z (as FindChunk), or -1.
  int FindChunkIndex(int z) const;
  // The holding chunk's answer (999 for a cell outside it); 500 when no chunk holds the row.
  float GetHeight(int x, int y, int z);
  float GetHeight(float x, float y, float z);
  // The holding chunk's answer (-2 outside it); -2 when no chunk holds the row.
  int GetCellCode(int x, int y, int z);
  int GetCellCode(float x, float y, float z);
  // With includePlayer, the current player when it stands on the cell; otherwise the first registered
  // actor standing there that still exists.
  engine::Ref<GridActor> EntityAt(int x, int y, int z, bool includePlayer);
  engine::Ref<GridActor> EntityAt(int x, int y, int z);
  engine::Ref<GridActor> EntityAt(engine::Vector3 cell);
  engine::Ref<GridActor> EntityAt(engine::Vector3 cell, bool includePlayer);
  // The actors on the cells from `from` (included) toward `to` (excluded) along x, or along z when the x
  // difference truncates to 0; empty when both do. Uses Instance(); empty without one.
  static engine::List<engine::Ref<GridActor>> CellsOnLine(engine::Vector3 from, engine::Vector3 to);
  // Clears a start-gate marker on the cell; the chunk-local cell index, 0 when no chunk holds the row.
  int ClaimCollectibleCell(int x, int y, int z);
  int ClaimCollectibleCell(float x, float y, float z);
  // The level after `current` in LevelSet; none for the last level, a level of another set, or none.
  engine::Ref<LevelDescriptor> NextLevel(engine::Ref<LevelDescriptor> current);

  // Track building.
  void StartTrack();
  // Appends one chunk chosen by the level definition (with side scenery).
  void SpawnNextChunk();
  // The repeating advance: one chunk when the player is within 90 rows of the end.
  void SpawnIfNear();
  // 10 + 15 + 5 = 30 chunks at once (the checkpoint jump).
  void RefillAhead();
  // Authoring: rebuilds every chunk below the manager from its pattern.
  void RebuildAllChunks();

  // The activation window for the player on `playerRow`: only the chunks whose window the row enters or
  // leaves (and chunks registered since the last move) are asked.
  void UpdateActivation(int playerRow);

  static void Describe(engine::TypeBuilder<TrackManager>& t);

 private:
  void OnPlayerMoved(GameEvent& event);
  void StartLevelMode();
  // The analytics hit and custom event of a chosen level's start.
  static void ReportLevelStart(LevelDescriptor& level, const std::string& title);
  engine::Ref<engine::Transform> ChunkParent();
  void SpawnScenery(engine::Ref<TrackChunk> chunk, float z, bool left);
  static float ReadPlayerRow();

  // ends_[i] = total length of chunks 0..i (the running sums of ChunkLengths).
  mutable std::vector<int> ends_;
  mutable int lastFound_ = -1;
  // The chunk range [activeFirst_, activeLast_) asked at the last move, and chunks registered since.
  int activeFirst_ = 0;
  int activeLast_ = 0;
  std::vector<int> unsettled_;
  bool listening_ = false;

  inline static engine::Ref<TrackManager> instance_;
};

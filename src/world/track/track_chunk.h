#pragma once
// One authored piece of track, 9 columns wide (x -4..4) and Length rows long. It owns the per-cell tables
// every move and every guard consults (cell codes and walking heights), builds its floor tiles from its
// pattern, and shows itself only while the player is near (the track decides when to ask it).
//
// A chunk prefab is authored as text (`patternText`, one line per row, see chunk_text.h); the chunk turns
// the text into its pattern, tiles, blocks and height markers when it wakes or is first registered.
#include <string>
#include <vector>

#include "core/events/tier_kind.h"
#include "engine/clr/collections.h"
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "engine/object/transform.h"
#include "world/blocks/level_block.h"
#include "world/grid/entity.h"
#include "world/grid/grid_actor.h"
#include "world/grid/grid_pattern_data.h"

class StartGate;

class TrackChunk : public Entity {
  ENGINE_OBJECT(TrackChunk, Entity)

 public:
  static constexpr int Columns = 9;
  // Stored height of a cell without a tile; lookups add the cell height on top.
  static constexpr float NoTile = 999.0f;
  // Answers outside the chunk.
  static constexpr float OutsideHeight = 999.0f;
  static constexpr int OutsideCode = -2;
  static inline const std::string ContentRootName = "Tiles";

  GridPatternData Pattern;
  // [column][row]: the tile built for each pattern cell of value 0 (the edge piece in the last column).
  engine::List<engine::List<engine::Ref<engine::GameObject>>> Tiles;
  TierKind Tier = TierKind::Tier0;
  int ThemeTier = 0;
  int Length = 10;
  int EntryProfile = 0;
  int ExitProfile = 0;
  engine::List<engine::Ref<GridActor>> Actors;
  engine::List<engine::Ref<LevelBlock>> Blocks;
  engine::List<engine::Ref<StartGate>> Gates;
  engine::Array<int> CellCodes;
  engine::Ref<engine::Transform> ContentRoot;
  engine::Array<float> Heights;
  // The global row of the chunk's row 0, set by registration; a build never changes it.
  int StartRow = 0;
  engine::Ref<engine::GameObject> OwnObject;
  float RegionLift = 5.0f;
  // The authored layout, one text line per row (row 0 first), one character per column (x = -4 first).
  engine::List<std::string> patternText;

  void Awake() override;
  void Start() override;

  // Lookups in chunk-local cells (x -4..4, z 0..Length-1); y is ignored; floats truncate toward zero.
  // Outside the chunk: 999 and -2. A cell without a tile: 1008.
  float GetHeight(int x, int y, int z);
  float GetHeight(float x, float y, float z);
  int GetCellCode(int x, int y, int z);
  int GetCellCode(float x, float y, float z);
  // x + 4 + 9z.
  static int CellIndex(int x, int z);
  static int CellIndex(float x, float z);
  // A start-gate cell (-3) becomes open floor (0); the cell index is returned either way.
  int ClaimCollectibleCell(int x, int y, int z);

  int startRow() const { return StartRow; }
  void set_startRow(int row) { StartRow = row; }

  // Turns `patternText` into the pattern, the tiles, the blocks and the height markers, then builds the
  // tables. Bad text logs an error naming the chunk, the row and the column, and builds nothing.
  void BuildFromText();
  // Builds once: from the text when there is one, else from the content already under the chunk.
  void EnsureBuilt();
  bool built() const { return built_; }
  // Replaces the tiles from the pattern, then Build.
  void BuildFromPattern();
  // Recomputes heights, codes and the actor, block and gate lists from the chunk's current content.
  void Build();

  // Per axis, the position's cell minus the chunk's own cell (nearest integer, halves to even).
  engine::Vector3 RelativeCell(engine::Vector3 worldPosition);

  static std::string FloorTileName(int themeTier);
  static std::string EdgePieceName(int themeTier);
  // Every resource a pattern build or the scatter effect may load (for the content check).
  static std::vector<std::string> ResourceNames();

  // The activation window: active while StartRow - 30 <= playerRow <= StartRow + Length + 30. Guards of
  // a chunk that hides stop their timers; they resume when it shows again.
  void OnPlayerMoved(int playerRow);

  // The chunk-wide scatter effect of a power-up.
  void ScatterEffects();
  // Authoring: every cell of the pattern column takes the value.
  void FillPatternColumn(int column, int value);
  // Debug view: lifts the largest squares of plain floor so they can be told apart.
  void ShowFloorRegions();

  static void Describe(engine::TypeBuilder<TrackChunk>& t);

 private:
  void BuildHeights();
  void BuildCellCodes(float originRows);
  bool InsideChunk(float x, float z) const;
  int GrowFloorRegion(int column, int row, std::vector<engine::Ref<engine::GameObject>>& freeTiles);
  void LiftFloorRegion(int column, int row, int size, std::vector<engine::Ref<engine::GameObject>>& tiles);
  bool built_ = false;
};

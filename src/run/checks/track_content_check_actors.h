#pragma once
// The part of the track content check that reads what stands on a chunk: the cell table the chunk's
// pattern text builds, every guard's patrol walked over that table the way its path finding walks it, the
// start gates, and the cells the pickups stand on.
#include <string>
#include <vector>

#include "engine/clr/collections.h"
#include "engine/object/object.h"
#include "engine/scene/content_error.h"

class TrackChunk;

namespace track_check {

// The cell codes and walking heights a chunk's pattern text builds (see chunk_text.h), computed without
// building tiles, so never-awoken copies can be checked.
struct CellTable {
  int rows = 0;
  // Indexed as TrackChunk::CellIndex: x + 4 + 9 * row.
  std::vector<int> codes;
  std::vector<float> heights;

  // As the chunk answers: -2 and 999 outside it, 1008 on a cell without a tile.
  int Code(int x, int row) const;
  float Height(int x, int row) const;
};

// No rows when the text does not parse.
CellTable BuildCellTable(const engine::List<std::string>& patternText);

// Where a chunk's issues are reported: its file and the object path of the chunk itself.
struct ChunkSite {
  std::string file;
  std::string path;
};

// An issue for every guard whose patrol its path finding cannot walk within the chunk, for every start
// gate that moves would not take or that the player can walk around, and for every pickup the player
// cannot reach (outside the chunk, on a cell it does not enter, or over a gap).
void CheckActors(const engine::Ref<TrackChunk>& chunk, const CellTable& cells, const ChunkSite& site,
                 std::vector<engine::ContentIssue>& issues);

// A start gate with the gate's actor kind whose row the player cannot cross beside it.
bool HoldsStartGate(const engine::Ref<TrackChunk>& chunk, const CellTable& cells);

int GuardCount(const engine::Ref<TrackChunk>& chunk);

}  // namespace track_check

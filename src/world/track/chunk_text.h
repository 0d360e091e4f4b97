#pragma once
// The text form of a chunk's layout, so chunks can be authored and read as small grids. One line per row
// (row 0, the entry side, first) and one character per column (x = -4 first), exactly 9 per line:
//
//   .  floor tile                 ^  floor tile raised by 4 (a step)      o  floor + plain block (code 0)
//   _  gap (no tile)              H  slab raised by 9 (a full cell)       x  floor + block -2 (no entry)
//   =  slab (tile A)              v  floor sunk by 1                      #  floor + block -1 (blocked)
//   :  gravel (tile B)            c  slab + crate (object C, blocked)     1  floor + block 1
//                                 h  slab + hedge (object D, code 3)      2  floor + block 2
//                                                                         3  floor + block 3
//
// Parsing is pure: it yields the pattern values per column and the markers and blocks per cell; the
// chunk turns them into objects.
#include <string>
#include <vector>

#include "engine/clr/collections.h"

enum class ChunkMarkKind { Block, Height, Sunken };

struct ChunkMark {
  int column = 0;
  int row = 0;
  ChunkMarkKind kind = ChunkMarkKind::Block;
  // Block: the cell code the block stands for.
  int blockKind = 0;
  // Height: the offset added to the cell's height.
  float offset = 0.0f;
};

struct ChunkLayout {
  int rows = 0;
  // [column][row] pattern values.
  std::vector<std::vector<int>> columns;
  std::vector<ChunkMark> marks;
  // Empty when the text is good; else names the row and column at fault.
  std::string error;
  bool ok() const { return error.empty(); }
};

class ChunkText {
 public:
  static constexpr int Width = 9;
  static constexpr float StepOffset = 4.0f;
  static constexpr float RaisedOffset = 9.0f;

  static ChunkLayout Parse(const engine::List<std::string>& lines);
};

#pragma once
// A level block whose cells nobody may enter, the same code as a cell outside the track.
#include "core/events/cell_code.h"
#include "world/blocks/level_block.h"

class KindMinusTwoBlock : public LevelBlock {
  ENGINE_OBJECT(KindMinusTwoBlock, LevelBlock)

 public:
  int Kind() override { return static_cast<int>(CellCode::NoFloor); }
};

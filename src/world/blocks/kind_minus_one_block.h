#pragma once
// A level block whose cells nobody may enter.
#include "core/events/cell_code.h"
#include "world/blocks/level_block.h"

class KindMinusOneBlock : public LevelBlock {
  ENGINE_OBJECT(KindMinusOneBlock, LevelBlock)

 public:
  int Kind() override { return static_cast<int>(CellCode::Blocked); }
};

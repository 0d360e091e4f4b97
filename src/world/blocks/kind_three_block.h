#pragma once
// A level block whose cells the player may enter and a guard may not.
#include "core/events/cell_code.h"
#include "world/blocks/level_block.h"

class KindThreeBlock : public LevelBlock {
  ENGINE_OBJECT(KindThreeBlock, LevelBlock)

 public:
  int Kind() override { return static_cast<int>(CellCode::KindThree); }
};

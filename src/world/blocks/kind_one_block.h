#pragma once
// A level block whose cells the player may enter and a guard may not; a charge may run through them.
#include "core/events/cell_code.h"
#include "world/blocks/level_block.h"

class KindOneBlock : public LevelBlock {
  ENGINE_OBJECT(KindOneBlock, LevelBlock)

 public:
  int Kind() override { return static_cast<int>(CellCode::KindOne); }
};

#pragma once
// A level block whose cells the player and the restricted guard may enter; a later block may overwrite them.
#include "core/events/cell_code.h"
#include "world/blocks/level_block.h"

class KindTwoBlock : public LevelBlock {
  ENGINE_OBJECT(KindTwoBlock, LevelBlock)

 public:
  int Kind() override { return static_cast<int>(CellCode::KindTwo); }
};

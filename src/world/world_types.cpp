#include "world/world_types.h"

#include "engine/loop/engine.h"
#include "world/blocks/goal_pickup.h"
#include "world/blocks/kind_minus_one_block.h"
#include "world/blocks/kind_minus_two_block.h"
#include "world/blocks/kind_one_block.h"
#include "world/blocks/kind_three_block.h"
#include "world/blocks/kind_two_block.h"
#include "world/blocks/level_block.h"
#include "world/grid/cell_move_notifier.h"
#include "world/grid/grid_entity.h"

void RegisterWorldTypes(engine::TypeRegistry& registry) {
  registry.Register<GridEntity>()
      .Register<CellMoveNotifier>()
      .Register<LevelBlock>()
      .Register<KindMinusTwoBlock>()
      .Register<KindMinusOneBlock>()
      .Register<KindOneBlock>()
      .Register<KindTwoBlock>()
      .Register<KindThreeBlock>()
      .Register<GoalPickup>();
  engine::Engine::AddResetHook("CellMoveNotifier.CellMoved", [] { CellMoveNotifier::CellMoved().Clear(); });
}

#pragma once
// A block the player drags across cells within set limits and confirms with a quick tap, which hands its
// cell to the caller that placed it.
#include <functional>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "world/grid/entity.h"

class DraggableBlock : public Entity {
  ENGINE_OBJECT(DraggableBlock, Entity)

  float limitX = 2.0f;
  float limitZ = 2.0f;
  std::function<void(int, int, int)> confirmAction;
  engine::Ref<engine::GameObject> blockObject;
  bool dragging = false;
  float pixelsPerCell = 50.0f;
  engine::Vector2 pressPoint;
  engine::Vector2 pointer;
  float pressTime = 0.0f;
  float tapTime = 0.25f;
  engine::Vector3 startPosition;
  engine::Vector2 dragCells;

  void Awake() override;
  void Update() override;
  // Shows the block on the cell and starts following drags; limits are in cells each way.
  void Place(int x, int y, int z, std::function<void(int, int, int)> action, float limitX, float limitZ);

  static void Describe(engine::TypeBuilder<DraggableBlock>& t) {
    t.Field("limitX", &DraggableBlock::limitX)
        .Field("limitZ", &DraggableBlock::limitZ)
        .Field("blockObject", &DraggableBlock::blockObject)
        .Field("pixelsPerCell", &DraggableBlock::pixelsPerCell)
        .Field("tapTime", &DraggableBlock::tapTime);
  }
};

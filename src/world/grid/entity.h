#pragma once
// The common base of every gameplay object on the grid: pickups, triggers, level blocks, chunks, actors.
// It sits beside the cell grid, under the world, so the track, its chunks and blocks derive from it too.
#include "engine/object/transform.h"
#include "world/grid/grid_entity.h"

class Entity : public GridEntity {
  ENGINE_OBJECT(Entity, GridEntity)

  // Moves the object to the corner of its truncated cell: each coordinate is cut toward zero, never taken
  // to the nearest grid point (a dropped draggable block lands there).
  void SnapToGrid() { transform()->set_position(SnappedPosition()); }
};

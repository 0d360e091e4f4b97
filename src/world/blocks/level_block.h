#pragma once
// A static object an author drops onto a chunk to give its cells a meaning. The chunk build asks each block
// which cells it covers and which cell code it stands for; at play time a block does nothing.
#include "engine/clr/collections.h"
#include "engine/math/vector3.h"
#include "world/grid/entity.h"

class LevelBlock : public Entity {
  ENGINE_OBJECT(LevelBlock, Entity)

 public:
  // The cell code the block stands for; 0 leaves its cells open.
  virtual int Kind();
  // The cells the block covers in track cell coordinates: its own current cell.
  virtual engine::List<engine::Vector3> OccupiedCells();
  // Neither hook does anything but warn.
  virtual void FirstHook();
  virtual void SecondHook();
};

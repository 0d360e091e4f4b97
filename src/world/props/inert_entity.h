#pragma once
// A placed object that only needs to be an entity on the grid.
#include "engine/object/reflect.h"
#include "world/grid/entity.h"

class InertEntity : public Entity {
  ENGINE_OBJECT(InertEntity, Entity)

  void Start() override {}
  void Update() override {}
};

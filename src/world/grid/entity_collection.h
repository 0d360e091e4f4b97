#pragma once
// An entity that holds one list of plain values, created empty; nothing in the game reads or changes it.
#include "engine/clr/boxed.h"
#include "engine/clr/collections.h"
#include "world/grid/entity.h"

class EntityCollection : public Entity {
  ENGINE_OBJECT(EntityCollection, Entity)

  engine::List<engine::Boxed> values;
};

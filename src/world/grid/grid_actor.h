#pragma once
// An entity with an actor kind, which a moving character reads from whatever stands on a cell.
#include "engine/object/reflect.h"
#include "world/grid/entity.h"

// The only actor kinds the code compares against; any other value means nothing.
namespace ActorKind {
inline constexpr int Player = 0;
inline constexpr int Guard = 1;
inline constexpr int StartGate = 3;
}  // namespace ActorKind

class GridActor : public Entity {
  ENGINE_OBJECT(GridActor, Entity)

  int kind = ActorKind::Player;

  static void Describe(engine::TypeBuilder<GridActor>& t) { t.Field("kind", &GridActor::kind); }
};

#pragma once
// Stand-in for the start gate (the gates issue finishes it): a grid actor of kind 3 whose cell a chunk
// marks as a start-gate cell.
#include "entities/base/grid_actor.h"

class StartGate : public GridActor {
  ENGINE_OBJECT(StartGate, GridActor)

 public:
  StartGate() { kind = ActorKind::StartGate; }
};

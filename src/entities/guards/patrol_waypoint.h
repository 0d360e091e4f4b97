#pragma once
// A stop on a guard's patrol: a placed cell with the commands the guard performs there, one per wait.
#include "engine/clr/collections.h"
#include "engine/object/reflect.h"
#include "world/grid/grid_entity.h"

class PatrolWaypoint : public GridEntity {
  ENGINE_OBJECT(PatrolWaypoint, GridEntity)

 public:
  // Temporary targets drop out of the guard's list once reached.
  bool removeWhenReached = false;
  // Command codes of CharacterBase::RunCommand, performed on arrival in order.
  engine::List<int> commands;
  // Seconds after each command, scaled by the guard's duration factor.
  float waitTime = 0.0f;

  static void Describe(engine::TypeBuilder<PatrolWaypoint>& t) {
    t.Field("removeWhenReached", &PatrolWaypoint::removeWhenReached)
        .Field("commands", &PatrolWaypoint::commands)
        .Field("waitTime", &PatrolWaypoint::waitTime);
  }
};

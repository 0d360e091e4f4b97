#include "progression/progression_types.h"

#include "progression/missions/mission_panel.h"
#include "progression/objectives/objective_manager.h"

void RegisterProgressionTypes(engine::TypeRegistry& registry) {
  registry.Register<ObjectiveManager>().Register<MissionPanel>();
}

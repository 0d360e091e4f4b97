#include "progression/progression_types.h"

#include "progression/objectives/objective_manager.h"

void RegisterProgressionTypes(engine::TypeRegistry& registry) { registry.Register<ObjectiveManager>(); }

#pragma once
// Registers the entities room's types.
#include "engine/object/type_info.h"

void RegisterEntitiesTypes(engine::TypeRegistry& registry);

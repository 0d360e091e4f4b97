#pragma once
// Registers the progression room's types.
#include "engine/object/type_info.h"

void RegisterProgressionTypes(engine::TypeRegistry& registry);

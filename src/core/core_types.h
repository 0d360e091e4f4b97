#pragma once
// Registers the core room's types and class-wide resets.
#include "engine/object/type_info.h"

void RegisterCoreTypes(engine::TypeRegistry& registry);

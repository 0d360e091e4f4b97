#pragma once
// Registers the world room's types and class-wide resets.
#include "engine/object/type_info.h"

void RegisterWorldTypes(engine::TypeRegistry& registry);

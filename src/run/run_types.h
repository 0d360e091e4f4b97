#pragma once
// Registers the run room's types.
#include "engine/object/type_info.h"

void RegisterRunTypes(engine::TypeRegistry& registry);

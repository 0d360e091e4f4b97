#pragma once
// Registers the screens-and-HUD room's types.
#include "engine/object/type_info.h"

void RegisterUiTypes(engine::TypeRegistry& registry);

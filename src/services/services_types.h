#pragma once
// Registers the services room's types.
#include "engine/object/type_info.h"

void RegisterServicesTypes(engine::TypeRegistry& registry);

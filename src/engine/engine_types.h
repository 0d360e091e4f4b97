#pragma once
// Registers every engine type that content may name (components, assets, the object types a reference
// may ask for). The app and the test fixture call it; game modules register their own types.
#include "engine/object/type_info.h"

namespace engine {

void RegisterEngineTypes(TypeRegistry& registry);

}  // namespace engine

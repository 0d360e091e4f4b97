#pragma once
// Every type the game's content may name: the engine's and each game room's registrations.
#include <string>

#include "engine/object/type_info.h"

namespace app {

void RegisterContentTypes(engine::TypeRegistry& registry);

// The project's content/ folder, where the executable reads content unless told otherwise.
std::string DefaultContentDir();

}  // namespace app

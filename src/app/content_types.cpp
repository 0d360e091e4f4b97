/*
 * Fills a type registry by handing it to the engine's registration function and then to each game
 * room's in turn, and builds the default content path from a source directory fixed at compile
 * time.
 */
#include "app/content_types.h"

#include "core/core_types.h"
#include "engine/engine_types.h"
#include "entities/entities_types.h"
#include "progression/progression_types.h"
#include "run/run_types.h"
#include "services/services_types.h"
#include "ui/ui_types.h"
#include "world/world_types.h"

namespace app {

void RegisterContentTypes(engine::TypeRegistry& registry) {
  engine::RegisterEngineTypes(registry);
  RegisterCoreTypes(registry);
  RegisterServicesTypes(registry);
  RegisterWorldTypes(registry);
  RegisterEntitiesTypes(registry);
  RegisterProgressionTypes(registry);
  RegisterUiTypes(registry);
  RegisterRunTypes(registry);
}

std::string DefaultContentDir() { return BRINDLEFOX_SOURCE_DIR "/content"; }

}  // namespace app

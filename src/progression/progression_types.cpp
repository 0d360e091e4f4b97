/*
 * Registers the types of the costume collection, the objectives, the missions and the bootstrap
 * with the registry the caller passes in, and sets up one reset hook for a static flag.
 */
#include "progression/progression_types.h"

#include "engine/loop/engine.h"
#include "progression/bootstrap/game_bootstrap.h"
#include "progression/collection/collection_initializer.h"
#include "progression/collection/collection_item_slot.h"
#include "progression/collection/costume_variant.h"
#include "progression/collection/tinted_wearable_item.h"
#include "progression/missions/mission_panel.h"
#include "progression/objectives/objective_manager.h"

namespace {

// The costume collection: the costumes and their variants, the slots that show them, its start-up.
void RegisterCollectionTypes(engine::TypeRegistry& registry) {
  registry.Register<CostumeVariant>()
      .Register<TintedWearableItem>()
      .Register<CollectionItemSlot>()
      .Register<CollectionInitializer>();
}

}  // namespace

void RegisterProgressionTypes(engine::TypeRegistry& registry) {
  registry.Register<ObjectiveManager>().Register<MissionPanel>().Register<GameBootstrap>();
  RegisterCollectionTypes(registry);
  // developerKeys is static, so no single GameBootstrap object owns it; the named hook is what
  // puts it back to false.
  engine::Engine::AddResetHook("GameBootstrap.developerKeys", [] { GameBootstrap::developerKeys = false; });
}

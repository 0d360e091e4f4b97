/*
 * Loads progress in Awake, then in Start applies the reset, the coin migration and the unlocks in
 * that order, and saves once at the end.
 */
#include "progression/collection/collection_initializer.h"

#include "core/progress/player_progress.h"
#include "engine/clr/log.h"
#include "engine/loop/build.h"
#include "engine/object/object.h"

void CollectionInitializer::Awake() { PlayerProgress::Load(); }

void CollectionInitializer::Start() {
  engine::Ptr<PlayerProgress> progress = PlayerProgress::Instance();
  // Both conditions must hold, so a flag left on does nothing outside development builds.
  if (engine::Build::isDebugBuild() && resetCollection) {
    engine::Debug::LogError("CollectionInitializer: the collection is reset (development build)");
    progress->ResetItems();
  }
  progress->MigrateLegacyCoins(true);
  if (items.Count() >= 2) engine::Debug::LogError("CollectionInitializer: more than one starting item");
  // One count across both lists, so partialCount limits them together.
  int i = 0;
  for (const engine::Ref<WearableItem>& item : items) {
    // With a partialCount of 3, two items and four ids, both items and the first id are unlocked.
    if (partialLoad && i >= partialCount) break;
    progress->UnlockItem(item->Id(), true);
    ++i;
  }
  for (const std::string& id : itemIds) {
    if (partialLoad && i >= partialCount) break;
    progress->UnlockItem(id, true);
    ++i;
  }
  progress->Save();
  if (destroyWhenDone) engine::Object::Destroy(engine::Ref<engine::Object>(this));
}

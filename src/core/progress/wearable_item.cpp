/*
 * Derives an item's id from its name, so "Red-Hat 2" becomes "red_hat_2", and asks PlayerProgress
 * whether that id is unlocked.
 */
#include "core/progress/wearable_item.h"

#include "core/progress/player_progress.h"
#include "engine/clr/strings.h"

const std::string& WearableItem::Id() {
  // Once cached, the id no longer follows changes to itemName.
  if (cachedId.empty()) cachedId = engine::ToLowerInvariant(engine::Replace(engine::Replace(itemName, " ", "_"), "-", "_"));
  return cachedId;
}

bool WearableItem::IsUnlocked() { return PlayerProgress::Instance()->IsItemUnlocked(Id()); }

/*
 * Names a set's levels, adds up their stars and decides whether the set is open. Unlocking counts
 * stars across the whole level definition of the running track, not just this set.
 */
#include "world/levels/level_set_asset.h"

#include "engine/clr/log.h"
#include "world/levels/level_definition.h"
#include "world/track/track_manager.h"

int LevelSetAsset::TotalStars() {
  int total = 0;
  for (const auto& level : levels)
    if (level != nullptr) total += level->Stars();
  return total;
}

bool LevelSetAsset::IsUnlocked() {
  int stars = 0;
  engine::Ref<TrackManager> track = TrackManager::Instance();
  // Without a definition the stars stay 0, so a set with a positive requirement remains locked.
  if (track != nullptr && track->Definition != nullptr) stars = track->Definition->TotalStars();
  else if (requiredStars > 0)
    engine::Debug::LogWarning("LevelSetAsset: no track level definition to count stars for set '" + setId + "'");
  return stars >= requiredStars;
}

void LevelSetAsset::AssignLevelIds() {
  if (setId.empty()) {
    engine::Debug::LogError("LevelSetAsset: a level set without a set id cannot name its levels");
    return;
  }
  for (int i = 0; i < levels.Count(); ++i) {
    engine::Ref<LevelDescriptor> level = levels[i];
    // A missing level still uses up its index. With setId "forest", index 2 becomes
    // "level_forest_2" with number 3, even if index 1 is empty.
    if (level == nullptr) continue;
    level->SetId(LevelIdPrefix + setId + LevelIdSeparator + std::to_string(i));
    level->SetNumber(i + 1);
  }
}

void LevelSetAsset::ResetLevels() {
  for (const auto& level : levels)
    if (level != nullptr) level->ClearCache();
}

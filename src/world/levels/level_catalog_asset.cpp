/*
 * Sums the list sizes afresh on each call and caches nothing.
 */
#include "world/levels/level_catalog_asset.h"

int LevelCatalogAsset::TotalLevels() const {
  int total = 0;
  for (const auto& set : sets)
    if (set != nullptr) total += set->levels.Count();
  return total;
}

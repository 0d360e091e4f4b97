#pragma once
// The authored catalogue of level sets, in menu order.
#include "engine/clr/collections.h"
#include "engine/object/reflect.h"
#include "engine/scene/scriptable_object.h"
#include "world/levels/level_set_asset.h"

class LevelCatalogAsset : public engine::ScriptableObject {
  ENGINE_OBJECT(LevelCatalogAsset, engine::ScriptableObject)

 public:
  engine::List<engine::Ref<LevelSetAsset>> sets;

  // The level counts of all sets added up (a missing set counts nothing).
  int TotalLevels() const;

  static void Describe(engine::TypeBuilder<LevelCatalogAsset>& t) { t.Field("sets", &LevelCatalogAsset::sets); }
};

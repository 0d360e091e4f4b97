#pragma once
// An authored set of levels in play order. It names its levels' ids, counts their stars and is unlocked
// once the player's stars over every set reach its requirement.
#include <string>

#include "engine/clr/collections.h"
#include "engine/object/reflect.h"
#include "engine/scene/scriptable_object.h"
#include "world/levels/level_descriptor.h"

class LevelSetAsset : public engine::ScriptableObject {
  ENGINE_OBJECT(LevelSetAsset, engine::ScriptableObject)

 public:
  // The fixed parts of a level id: prefix + setId + separator + index. Shipped ids never change.
  static inline const std::string LevelIdPrefix = "level_";
  static inline const std::string LevelIdSeparator = "_";

  // The base of its levels' ids; must not be empty.
  std::string setId;
  std::string displayName;
  int requiredStars = 0;
  engine::List<engine::Ref<LevelDescriptor>> levels;
  // The set's picture, by sprite name.
  std::string icon;

  int TotalStars();
  int MaxStars() const { return levels.Count() * 3; }
  // The stars of every set of the track's level definition reach requiredStars.
  bool IsUnlocked();
  // Ids and numbers from the list order; an empty setId logs an error and changes nothing.
  void AssignLevelIds();
  // Clears every level's cached result.
  void ResetLevels();

  static void Describe(engine::TypeBuilder<LevelSetAsset>& t) {
    t.Field("setId", &LevelSetAsset::setId)
        .Field("displayName", &LevelSetAsset::displayName)
        .Field("requiredStars", &LevelSetAsset::requiredStars)
        .Field("levels", &LevelSetAsset::levels)
        .Field("icon", &LevelSetAsset::icon);
  }
};

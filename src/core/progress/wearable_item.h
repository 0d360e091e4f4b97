#pragma once
// Gives a costume or collectible object its item id: the item name in lower case with spaces and dashes
// turned into underscores.
#include <string>

#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class WearableItem : public engine::MonoBehaviour {
  ENGINE_OBJECT(WearableItem, engine::MonoBehaviour)

  std::string itemName;
  std::string cachedId;

  const std::string& Id();
  bool IsUnlocked();

  static void Describe(engine::TypeBuilder<WearableItem>& t) { t.Field("itemName", &WearableItem::itemName); }
};

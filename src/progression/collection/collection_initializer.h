#pragma once
// Prepares the collection when a scene starts: progress loaded before any start, an optional reset in
// development builds, legacy coins moved into the progress and the starting items unlocked.
#include <string>

#include "core/progress/wearable_item.h"
#include "engine/clr/collections.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class CollectionInitializer : public engine::MonoBehaviour {
  ENGINE_OBJECT(CollectionInitializer, engine::MonoBehaviour)

  // Check to reset user Collection (isDebugBuild secured)
  bool resetCollection = false;
  // Check load only the firsts elements
  bool partialLoad = false;
  // if partialLoad nb elements to load
  int partialCount = 0;
  bool destroyWhenDone = false;
  // Will be added to user collection if not already unlocked
  engine::List<engine::Ref<WearableItem>> items;
  engine::List<std::string> itemIds;

  void Awake() override;
  void Start() override;

  static void Describe(engine::TypeBuilder<CollectionInitializer>& t) {
    t.Field("resetCollection", &CollectionInitializer::resetCollection)
        .Field("partialLoad", &CollectionInitializer::partialLoad)
        .Field("partialCount", &CollectionInitializer::partialCount)
        .Field("destroyWhenDone", &CollectionInitializer::destroyWhenDone)
        .Field("items", &CollectionInitializer::items)
        .Field("itemIds", &CollectionInitializer::itemIds);
  }
};

#pragma once
// Shows one named counter of the saved progress, refreshed on every progress change; a counter the
// progress does not hold hides the badge. Its handler leaves the progress with the badge.
#include <string>

#include "core/progress/player_progress.h"
#include "engine/object/game_object.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/ui/text.h"

class ItemCountBadge : public engine::MonoBehaviour {
  ENGINE_OBJECT(ItemCountBadge, engine::MonoBehaviour)

 public:
  std::string counterName;
  engine::Ptr<NamedCount> counter;
  engine::Ref<engine::GameObject> badgeObject;
  engine::Ref<engine::Text> countText;
  engine::Ref<engine::GameObject> nonZeroObject;

  void Start() override;
  void OnDestroy() override;
  void Refresh();

  static void Describe(engine::TypeBuilder<ItemCountBadge>& t) {
    t.Field("counterName", &ItemCountBadge::counterName)
        .Field("badgeObject", &ItemCountBadge::badgeObject)
        .Field("countText", &ItemCountBadge::countText)
        .Field("nonZeroObject", &ItemCountBadge::nonZeroObject)
        .Method("Refresh", &ItemCountBadge::Refresh);
  }

 private:
  bool subscribed_ = false;
  engine::Event<>::Token token_;
};

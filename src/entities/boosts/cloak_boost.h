#pragma once
// While it runs the player it began on wears the cloak: `attachedObject` rides on the player's model,
// `shownObject` shows, and the player's cloak (stealth, no queued moves, no charge) is held by this boost
// as one source among others, so an invisibility and this boost never take each other's cloak off.
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "entities/boosts/timed_boost.h"

class CloakBoost : public TimedBoost {
  ENGINE_OBJECT(CloakBoost, TimedBoost)

 public:
  engine::Ref<engine::Transform> homeParent;
  engine::Ref<engine::GameObject> attachedObject;
  engine::Ref<engine::GameObject> shownObject;

  static void Describe(engine::TypeBuilder<CloakBoost>& t) {
    t.Field("homeParent", &CloakBoost::homeParent)
        .Field("attachedObject", &CloakBoost::attachedObject)
        .Field("shownObject", &CloakBoost::shownObject);
  }

 protected:
  void Begin(PlayerCharacter& player) override;
  void End(PlayerCharacter* player) override;
};

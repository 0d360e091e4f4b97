#pragma once
// The number badge over the player that counts a timed effect down: it grows in from hidden, pops to a
// new value while shown and shrinks away for a negative value, or for 0 unless 0 is asked to show.
#include "engine/object/game_object.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/ui/text.h"
#include "ui/hud/world_marker.h"

class HudCounterBadge : public engine::MonoBehaviour {
  ENGINE_OBJECT(HudCounterBadge, engine::MonoBehaviour)

 public:
  engine::Ref<WorldMarker> marker;
  engine::Ref<engine::GameObject> badgeObject;
  engine::Ref<engine::Text> label;
  int shownValue = -1;
  int tweenId = -1;

  static engine::Ref<HudCounterBadge> Instance() { return instance_; }

  void Awake() override;
  void Start() override;
  void SetValue(int value) { SetValue(value, false); }
  void SetValue(int value, bool showZero);

  static void Describe(engine::TypeBuilder<HudCounterBadge>& t) {
    t.Field("marker", &HudCounterBadge::marker)
        .Field("badgeObject", &HudCounterBadge::badgeObject)
        .Field("label", &HudCounterBadge::label)
        .Field("shownValue", &HudCounterBadge::shownValue)
        .Field("tweenId", &HudCounterBadge::tweenId);
  }

 private:
  void Show(int value, bool reveal);
  void Hide();
  void SetFollow(bool follow);
  void SetText(int value);

  inline static engine::Ref<HudCounterBadge> instance_;
};

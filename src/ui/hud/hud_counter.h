#pragma once
// What the coin and score counters share: the point things fly to, and the pop on their bus event that
// shows the current value at its peak. The subscription ends with the counter.
#include "core/events/game_event.h"
#include "core/events/game_event_id.h"
#include "engine/math/vector3.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/ui/text.h"

class HudCounter : public engine::MonoBehaviour {
  ENGINE_OBJECT(HudCounter, engine::MonoBehaviour)

 public:
  engine::Vector3 cachedTarget;
  bool hasCachedTarget = false;
  engine::Ref<engine::Text> label;

  void Start() override;
  void OnDestroy() override;

  // The world centre of the counter's rectangle, computed on the first call and kept.
  engine::Vector3 GetTargetWorldPoint();
  // Up to 1.2 over 0.1 s, the current value shown at the peak, back to 1 over 0.1 s; earlier pops run on.
  void Pop();
  void OnCounterEvent(GameEvent& event);

  static void Describe(engine::TypeBuilder<HudCounter>& t) {
    t.Field("cachedTarget", &HudCounter::cachedTarget)
        .Field("hasCachedTarget", &HudCounter::hasCachedTarget)
        .Field("label", &HudCounter::label);
  }

 protected:
  HudCounter() = default;
  virtual GameEventId CounterEvent() const = 0;
  virtual int CurrentValue() const = 0;
};

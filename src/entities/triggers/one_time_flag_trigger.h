#pragma once
// A lesson's trigger zone: the first time the player walks into it on this device it shows the lesson
// popup with the lesson sound and records the lesson as seen.
#include <string>

#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/physics/collider.h"

class OneTimeFlagTrigger : public engine::MonoBehaviour {
  ENGINE_OBJECT(OneTimeFlagTrigger, engine::MonoBehaviour)

 public:
  static constexpr int FlagCount = 4;
  static inline const std::string LessonPopup = "LESSON LEARNED";

  // Which lesson flag (0..3) it sets.
  int flagIndex = 0;

  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;

  static void Describe(engine::TypeBuilder<OneTimeFlagTrigger>& t) {
    t.Field("flagIndex", &OneTimeFlagTrigger::flagIndex);
  }
};

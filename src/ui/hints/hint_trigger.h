#pragma once
// A trigger zone of the first-run level: the player walking in switches the gesture hint and its
// message. A hint shows once until another trigger changes it.
#include <string>

#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/physics/collider.h"

class HintTrigger : public engine::MonoBehaviour {
  ENGINE_OBJECT(HintTrigger, engine::MonoBehaviour)

 public:
  std::string message;
  // GestureHintOverlay::Kind; -1 shows no hand.
  int hintKind = -1;
  bool flagged = false;

  // The kind the last trigger showed; -1 until one fires and whenever the overlay wakes.
  static inline int lastKind = -1;

  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;

  static void Describe(engine::TypeBuilder<HintTrigger>& t) {
    t.Field("message", &HintTrigger::message).Field("hintKind", &HintTrigger::hintKind).Field("flagged", &HintTrigger::flagged);
  }
};

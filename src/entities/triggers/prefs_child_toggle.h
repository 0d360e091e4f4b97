#pragma once
// The revive offer's trigger zone. Its parent (the offer's marker in the level) shows only once the
// first checkpoint lesson has been seen; the player walking in opens the revive offer with two numbers
// drawn on the first contact and kept: the roll that decides whether a video may pay, and the offer wanted.
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/physics/collider.h"

class PrefsChildToggle : public engine::MonoBehaviour {
  ENGINE_OBJECT(PrefsChildToggle, engine::MonoBehaviour)

 public:
  int offerCount = -1;
  int offerValue = -1;

  void Start() override;
  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;

  static void Describe(engine::TypeBuilder<PrefsChildToggle>& t) {
    t.Field("offerCount", &PrefsChildToggle::offerCount).Field("offerValue", &PrefsChildToggle::offerValue);
  }
};

#pragma once
// The boost offer's trigger zone: the player walking in opens the boost offer with two numbers drawn on
// the first contact and kept (the roll that decides whether a video may pay, and the offer), until a boost
// has been bought through it; then the prize under its parent is revealed and it opens nothing more.
#include <string>

#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/object/transform.h"
#include "engine/physics/collider.h"

class RandomChildActivator : public engine::MonoBehaviour {
  ENGINE_OBJECT(RandomChildActivator, engine::MonoBehaviour)

 public:
  // The child of the parent that a bought boost reveals.
  static inline const std::string RevealedChild = "Prize";

  int offerCount = -1;
  int offerValue = -1;
  bool used = false;
  engine::Ref<engine::Transform> revealedObject;

  // The activator whose offer was opened last; none once it is gone (a Ref reads as none after death).
  static engine::Ref<RandomChildActivator> Pending() { return pending_; }
  static void ClearPending() { pending_ = nullptr; }

  void OnTriggerEnter(engine::Ref<engine::Collider> other) override;
  // A boost was bought through this trigger: it is used up and its prize revealed.
  void ShowChild();
  // ShowChild on the pending activator, when there is one.
  static void UsePending();

  static void Describe(engine::TypeBuilder<RandomChildActivator>& t) {
    t.Field("offerCount", &RandomChildActivator::offerCount)
        .Field("offerValue", &RandomChildActivator::offerValue)
        .Field("used", &RandomChildActivator::used)
        .Field("revealedObject", &RandomChildActivator::revealedObject)
        .Method("ShowChild", &RandomChildActivator::ShowChild);
  }

 private:
  inline static engine::Ref<RandomChildActivator> pending_;
};

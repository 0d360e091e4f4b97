#pragma once
// Watches a rewarded video to continue a lost run: once it has been watched to the end, one screen back
// and the session's continue.
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class AdContinueButton : public engine::MonoBehaviour {
  ENGINE_OBJECT(AdContinueButton, engine::MonoBehaviour)

 public:
  void OnClick();
  void OnAdWatched();

  static void Describe(engine::TypeBuilder<AdContinueButton>& t) {
    t.Method("OnClick", &AdContinueButton::OnClick).Method("OnAdWatched", &AdContinueButton::OnAdWatched);
  }
};

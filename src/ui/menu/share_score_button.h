#pragma once
// Shares the run's result picture with its score; without a snapshot camera in the scene it does nothing.
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class ShareScoreButton : public engine::MonoBehaviour {
  ENGINE_OBJECT(ShareScoreButton, engine::MonoBehaviour)

 public:
  void OnClick();

  static void Describe(engine::TypeBuilder<ShareScoreButton>& t) { t.Method("OnClick", &ShareScoreButton::OnClick); }
};

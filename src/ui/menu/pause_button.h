#pragma once
// Pauses the run: the session shows the pause screen and halts the run.
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class PauseButton : public engine::MonoBehaviour {
  ENGINE_OBJECT(PauseButton, engine::MonoBehaviour)

 public:
  void OnClick();

  static void Describe(engine::TypeBuilder<PauseButton>& t) { t.Method("OnClick", &PauseButton::OnClick); }
};

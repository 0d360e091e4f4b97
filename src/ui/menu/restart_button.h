#pragma once
// Restarts the scene: every running tween is cancelled without its completion, then the active scene is
// loaded again behind the loading curtain.
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class RestartButton : public engine::MonoBehaviour {
  ENGINE_OBJECT(RestartButton, engine::MonoBehaviour)

 public:
  void OnClick();
  // The curtain's callback: the active scene by name.
  void ReloadScene();

  static void Describe(engine::TypeBuilder<RestartButton>& t) {
    t.Method("OnClick", &RestartButton::OnClick).Method("ReloadScene", &RestartButton::ReloadScene);
  }
};

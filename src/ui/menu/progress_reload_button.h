/*
 * A button component without fields; OnClick is registered by name in Describe, so renaming it
 * there breaks whatever binds to that name.
 */
#pragma once
// Reads the saved progress again.
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class ProgressReloadButton : public engine::MonoBehaviour {
  ENGINE_OBJECT(ProgressReloadButton, engine::MonoBehaviour)

 public:
  void OnClick();

  static void Describe(engine::TypeBuilder<ProgressReloadButton>& t) {
    t.Method("OnClick", &ProgressReloadButton::OnClick);
  }
};

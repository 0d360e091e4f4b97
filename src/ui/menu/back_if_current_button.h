#pragma once
// One screen back, but only while its own screen is the current one.
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class BackIfCurrentButton : public engine::MonoBehaviour {
  ENGINE_OBJECT(BackIfCurrentButton, engine::MonoBehaviour)

 public:
  int screen = 0;

  void OnClick();

  static void Describe(engine::TypeBuilder<BackIfCurrentButton>& t) {
    t.Field("screen", &BackIfCurrentButton::screen).Method("OnClick", &BackIfCurrentButton::OnClick);
  }
};

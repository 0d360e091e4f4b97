#pragma once
// Switches the scene's navigator to a screen when this component starts, then removes itself.
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class ScreenSwitchOnStart : public engine::MonoBehaviour {
  ENGINE_OBJECT(ScreenSwitchOnStart, engine::MonoBehaviour)

  int targetScreen = 0;

  void Start() override;

  static void Describe(engine::TypeBuilder<ScreenSwitchOnStart>& t) {
    t.Field("targetScreen", &ScreenSwitchOnStart::targetScreen);
  }
};

#pragma once
// Lights one preset of the scene's light controller when its object starts.
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class LightPresetTrigger : public engine::MonoBehaviour {
  ENGINE_OBJECT(LightPresetTrigger, engine::MonoBehaviour)

 public:
  int presetIndex = 0;

  void Start() override;

  static void Describe(engine::TypeBuilder<LightPresetTrigger>& t) {
    t.Field("presetIndex", &LightPresetTrigger::presetIndex);
  }
};

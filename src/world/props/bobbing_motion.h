#pragma once
// Bobs a prop up and down for ever from a random start height within its amplitude.
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class BobbingMotion : public engine::MonoBehaviour {
  ENGINE_OBJECT(BobbingMotion, engine::MonoBehaviour)

  float amplitude = 0.0f;
  float bobTime = 0.0f;
  int bobEase = 0;

  void Start() override;

  static void Describe(engine::TypeBuilder<BobbingMotion>& t) {
    t.Field("amplitude", &BobbingMotion::amplitude)
        .Field("bobTime", &BobbingMotion::bobTime)
        .Field("bobEase", &BobbingMotion::bobEase);
  }
};

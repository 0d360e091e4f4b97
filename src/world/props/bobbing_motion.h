#pragma once
// Bobs a prop up and down for ever from a random start height within its amplitude.
#include "engine/object/reflect.h"
#include "world/props/prop_motion.h"

class BobbingMotion : public PropMotion {
  ENGINE_OBJECT(BobbingMotion, PropMotion)

  float amplitude = 0.0f;
  float bobTime = 0.0f;
  int bobEase = 0;

  void Start() override;

  static void Describe(engine::TypeBuilder<BobbingMotion>& t) {
    t.Field("amplitude", &BobbingMotion::amplitude)
        .Field("bobTime", &BobbingMotion::bobTime)
        .Field("bobEase", &BobbingMotion::bobEase);
  }

 protected:
  void Rest() override;

 private:
  // The local y before the random lift.
  float restY_ = 0.0f;
};

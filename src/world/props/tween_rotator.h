#pragma once
// Turns a prop to fixed Euler angles and back, for ever.
#include "engine/math/vector3.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class TweenRotator : public engine::MonoBehaviour {
  ENGINE_OBJECT(TweenRotator, engine::MonoBehaviour)

  bool useLocal = true;
  engine::Vector3 rotateTo;
  float rotateTime = 1.0f;
  int rotateEase = 0;

  void Start() override;

  static void Describe(engine::TypeBuilder<TweenRotator>& t) {
    t.Field("useLocal", &TweenRotator::useLocal)
        .Field("rotateTo", &TweenRotator::rotateTo)
        .Field("rotateTime", &TweenRotator::rotateTime)
        .Field("rotateEase", &TweenRotator::rotateEase);
  }
};

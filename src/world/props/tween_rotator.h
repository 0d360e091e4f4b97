#pragma once
// Turns a prop to fixed Euler angles and back, for ever.
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/object/reflect.h"
#include "world/props/prop_motion.h"

class TweenRotator : public PropMotion {
  ENGINE_OBJECT(TweenRotator, PropMotion)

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

 protected:
  void Rest() override;

 private:
  // The turn the swing began from (local or world, as useLocal).
  engine::Quaternion restRotation_;
};

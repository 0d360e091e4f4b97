#pragma once
// Moves a prop by a fixed offset and back, for ever.
#include "engine/math/vector3.h"
#include "engine/object/reflect.h"
#include "world/props/prop_motion.h"

class TweenMover : public PropMotion {
  ENGINE_OBJECT(TweenMover, PropMotion)

  bool useLocal = true;
  engine::Vector3 moveBy;
  float moveTime = 1.0f;
  int moveEase = 0;

  void Start() override;

  static void Describe(engine::TypeBuilder<TweenMover>& t) {
    t.Field("useLocal", &TweenMover::useLocal)
        .Field("moveBy", &TweenMover::moveBy)
        .Field("moveTime", &TweenMover::moveTime)
        .Field("moveEase", &TweenMover::moveEase);
  }

 protected:
  void Rest() override;

 private:
  // Where the swing began (local or world, as useLocal).
  engine::Vector3 restPosition_;
};

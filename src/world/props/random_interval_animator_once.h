#pragma once
// The squashing prop whose start leaves earlier calls alone and which squashes only to 0.95.
#include "engine/object/reflect.h"
#include "world/props/random_interval_animator.h"

class RandomIntervalAnimatorOnce : public RandomIntervalAnimator {
  ENGINE_OBJECT(RandomIntervalAnimatorOnce, RandomIntervalAnimator)

 protected:
  bool CancelsEarlierCalls() const override { return false; }
  float SquashedScale() const override { return 0.95f; }
};

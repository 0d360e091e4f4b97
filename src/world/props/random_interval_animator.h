#pragma once
// Squashes a prop a little at a random interval and lets it spring back, for ever.
#include "engine/object/reflect.h"
#include "world/props/prop_motion.h"

class RandomIntervalAnimator : public PropMotion {
  ENGINE_OBJECT(RandomIntervalAnimator, PropMotion)

 public:
  int squashTweenId = -1;

  void Start() override;
  void Squash();
  void Restore();

  static void Describe(engine::TypeBuilder<RandomIntervalAnimator>& t) {
    t.Field("squashTweenId", &RandomIntervalAnimator::squashTweenId)
        .Method("Squash", &RandomIntervalAnimator::Squash)
        .Method("Restore", &RandomIntervalAnimator::Restore);
  }

 protected:
  // The variant that starts once and squashes less overrides these two.
  virtual bool CancelsEarlierCalls() const { return true; }
  virtual float SquashedScale() const { return 0.9f; }
  void Rest() override;
};

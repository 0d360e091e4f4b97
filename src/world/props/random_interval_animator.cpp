/*
 * Start schedules Squash by name, and each finished squash runs Restore. Both steps record their
 * tween in squashTweenId and in the base's held motion, so the latest one can be cancelled.
 */
#include "world/props/random_interval_animator.h"

#include "engine/tween/tween.h"
#include "world/props/prop_random.h"

void RandomIntervalAnimator::Start() {
  if (CancelsEarlierCalls()) {
    CancelInvoke("Squash");
    CancelInvoke("Restore");
  }
  const float first = PropRandom::Stream().Range(0.1f, 2.0f);
  // A squash and its restore take 1 each, so a rate of 2 to 3 leaves them time to finish.
  const float rate = PropRandom::Stream().Range(2.0f, 3.0f);
  InvokeRepeating("Squash", first, rate);
}

void RandomIntervalAnimator::Squash() {
  if (squashTweenId != -1) engine::tween::Cancel(squashTweenId);
  engine::Ref<RandomIntervalAnimator> self(this);
  engine::tween::Handle squash = engine::tween::ScaleY(gameObject(), SquashedScale(), 1.0f)
                                     .SetEase(7)
                                     .SetOnComplete([self] {
                                       if (self != nullptr) self->Restore();
                                     });
  squashTweenId = squash.Id();
  Hold(squash);
}

void RandomIntervalAnimator::Restore() {
  engine::tween::Handle restore = engine::tween::ScaleY(gameObject(), 1.0f, 1.0f).SetEase(7);
  squashTweenId = restore.Id();
  Hold(restore);
}

// A halt can cut a tween midway, so only y is reset to 1.
void RandomIntervalAnimator::Rest() {
  engine::Vector3 scale = transform()->localScale();
  scale.y = 1.0f;
  transform()->set_localScale(scale);
  squashTweenId = -1;
}

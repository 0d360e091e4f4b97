#include "world/props/random_interval_animator.h"

#include "engine/math/random.h"
#include "engine/tween/tween.h"

void RandomIntervalAnimator::Start() {
  if (CancelsEarlierCalls()) {
    CancelInvoke("Squash");
    CancelInvoke("Restore");
  }
  const float first = engine::Random::Range(0.1f, 2.0f);
  const float rate = engine::Random::Range(2.0f, 3.0f);
  InvokeRepeating("Squash", first, rate);
}

void RandomIntervalAnimator::Squash() {
  if (squashTweenId != -1) engine::tween::Cancel(squashTweenId);
  engine::Ref<RandomIntervalAnimator> self(this);
  squashTweenId = engine::tween::ScaleY(gameObject(), SquashedScale(), 1.0f)
                      .SetEase(7)
                      .SetOnComplete([self] {
                        if (self != nullptr) self->Restore();
                      })
                      .Id();
}

void RandomIntervalAnimator::Restore() {
  squashTweenId = engine::tween::ScaleY(gameObject(), 1.0f, 1.0f).SetEase(7).Id();
}

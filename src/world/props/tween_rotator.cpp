/*
 * Start records the rotation and swings to the absolute angles in rotateTo; Rest undoes it.
 */
#include "world/props/tween_rotator.h"

#include "engine/tween/tween.h"

void TweenRotator::Start() {
  restRotation_ = useLocal ? transform()->localRotation() : transform()->rotation();
  engine::tween::Handle turn = useLocal ? engine::tween::RotateLocal(gameObject(), rotateTo, rotateTime)
                                        : engine::tween::Rotate(gameObject(), rotateTo, rotateTime);
  Hold(turn.SetLoopPingPong(-1).SetEase(rotateEase));
}

// Without this a restart would begin from the halted turn, and the swing would shrink.
void TweenRotator::Rest() {
  if (useLocal) transform()->set_localRotation(restRotation_);
  else transform()->set_rotation(restRotation_);
}

#include "world/props/tween_rotator.h"

#include "engine/tween/tween.h"

void TweenRotator::Start() {
  engine::tween::Handle turn = useLocal ? engine::tween::RotateLocal(gameObject(), rotateTo, rotateTime)
                                        : engine::tween::Rotate(gameObject(), rotateTo, rotateTime);
  turn.SetLoopPingPong(-1).SetEase(rotateEase);
}

#include "world/props/tween_mover.h"

#include "engine/tween/tween.h"

void TweenMover::Start() {
  engine::tween::Handle move =
      useLocal ? engine::tween::MoveLocal(gameObject(), transform()->localPosition() + moveBy, moveTime)
               : engine::tween::Move(gameObject(), transform()->position() + moveBy, moveTime);
  move.SetLoopPingPong(-1).SetEase(moveEase);
}

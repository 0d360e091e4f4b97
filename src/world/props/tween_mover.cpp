/*
 * Start records the position and swings from it; Rest writes it back in the same space.
 */
#include "world/props/tween_mover.h"

#include "engine/tween/tween.h"

void TweenMover::Start() {
  restPosition_ = useLocal ? transform()->localPosition() : transform()->position();
  engine::tween::Handle move = useLocal ? engine::tween::MoveLocal(gameObject(), restPosition_ + moveBy, moveTime)
                                        : engine::tween::Move(gameObject(), restPosition_ + moveBy, moveTime);
  Hold(move.SetLoopPingPong(-1).SetEase(moveEase));
}

// Without this a restart would record the halted mid-swing position and the prop would drift.
void TweenMover::Rest() {
  if (useLocal) transform()->set_localPosition(restPosition_);
  else transform()->set_position(restPosition_);
}

#include "world/props/prop_motion.h"

void PropMotion::OnDisable() {
  // Not started yet: Start runs when it is first shown and begins the motion then.
  if (!started() || halted_) return;
  halted_ = true;
  engine::tween::Cancel(motion_);
  motion_ = -1;
  CancelInvoke();
  Rest();
}

void PropMotion::OnEnable() {
  if (!halted_) return;
  halted_ = false;
  Start();
}

#include "world/props/bobbing_motion.h"

#include "engine/tween/tween.h"
#include "world/props/prop_random.h"

void BobbingMotion::Start() {
  const float r = PropRandom::Stream().Range(-amplitude, amplitude);
  engine::Vector3 local = transform()->localPosition();
  restY_ = local.y;
  local.y += r;
  transform()->set_localPosition(local);
  // Heads for the far end first, so the start height stays inside the swing.
  const float to = r > 0 ? local.y + amplitude : local.y - amplitude;
  Hold(engine::tween::MoveLocalY(gameObject(), to, bobTime).SetLoopPingPong(-1).SetEase(bobEase));
}

void BobbingMotion::Rest() {
  engine::Vector3 local = transform()->localPosition();
  local.y = restY_;
  transform()->set_localPosition(local);
}

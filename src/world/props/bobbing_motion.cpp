#include "world/props/bobbing_motion.h"

#include "engine/math/random.h"
#include "engine/tween/tween.h"

void BobbingMotion::Start() {
  const float r = engine::Random::Range(-amplitude, amplitude);
  engine::Vector3 local = transform()->localPosition();
  local.y += r;
  transform()->set_localPosition(local);
  // Heads for the far end first, so the start height stays inside the swing.
  const float to = r > 0 ? local.y + amplitude : local.y - amplitude;
  engine::tween::MoveLocalY(gameObject(), to, bobTime).SetLoopPingPong(-1).SetEase(bobEase);
}

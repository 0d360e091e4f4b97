#include "world/camera/camera_shake.h"

#include "engine/loop/time.h"
#include "engine/math/random.h"
#include "engine/object/transform.h"

void CameraShake::Start() { speed = engine::Random::Range(speedMin, speedMax); }

void CameraShake::Update() {
  // Along its own forward axis, so a turned object drifts the way it faces.
  const engine::Vector3 step(0, 0, speed * engine::Time::deltaTime());
  transform()->Translate(transform()->TransformDirection(step));
}

#pragma once
// Holds its object's rotation as it woke, whatever its parent does.
#include "engine/math/quaternion.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/transform.h"

class FixedRotation : public engine::MonoBehaviour {
  ENGINE_OBJECT(FixedRotation, engine::MonoBehaviour)

 public:
  engine::Quaternion heldRotation;

  void Awake() override { heldRotation = transform()->rotation(); }
  void LateUpdate() override { transform()->set_rotation(heldRotation); }
};

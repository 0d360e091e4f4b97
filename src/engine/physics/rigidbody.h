#pragma once
// A Rigidbody marks its object (and the colliders below it) as a moving body for trigger pairs. Nothing is
// simulated: the game moves bodies with tweens, so the flags are only kept for the code that reads them.
#include "engine/object/component.h"
#include "engine/object/reflect.h"

namespace engine {

class Rigidbody final : public Component {
  ENGINE_OBJECT(Rigidbody, Component)

  Rigidbody() = default;

  bool isKinematic = false;
  bool useGravity = true;

  static void Describe(TypeBuilder<Rigidbody>& t) {
    t.Field("isKinematic", &Rigidbody::isKinematic).Field("useGravity", &Rigidbody::useGravity);
  }
};

}  // namespace engine

#pragma once
// An object that faces the current player every frame.
#include "engine/object/mono_behaviour.h"

class LookAtPlayer : public engine::MonoBehaviour {
  ENGINE_OBJECT(LookAtPlayer, engine::MonoBehaviour)

 public:
  // Without a current player, or standing where it stands, the object keeps its rotation.
  void Update() override;
};

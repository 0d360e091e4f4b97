#pragma once
// A placeholder behaviour left on authored objects; it does nothing.
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class EmptyUpdateBehaviour : public engine::MonoBehaviour {
  ENGINE_OBJECT(EmptyUpdateBehaviour, engine::MonoBehaviour)

  void Start() override {}
  void Update() override {}
};

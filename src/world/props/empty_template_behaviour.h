#pragma once
// A placeholder behaviour left on authored objects; it does nothing.
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class EmptyTemplateBehaviour : public engine::MonoBehaviour {
  ENGINE_OBJECT(EmptyTemplateBehaviour, engine::MonoBehaviour)

  void Start() override {}
  void Update() override {}
};

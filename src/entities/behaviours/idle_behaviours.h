#pragma once
// Component types scenes carry without behaviour, and a plain data class with none.
#include "engine/object/mono_behaviour.h"

class IdleBehaviour : public engine::MonoBehaviour {
  ENGINE_OBJECT(IdleBehaviour, engine::MonoBehaviour)

 public:
  void Start() override {}
  void Update() override {}
};

class InertBehaviour : public engine::MonoBehaviour {
  ENGINE_OBJECT(InertBehaviour, engine::MonoBehaviour)

 public:
  void Start() override {}
  void Update() override {}
};

class EmptyDataObject {};

#pragma once
// Marks scene objects; its two messages do nothing.
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class PlaceholderBehaviourC : public engine::MonoBehaviour {
  ENGINE_OBJECT(PlaceholderBehaviourC, engine::MonoBehaviour)

 public:
  void Start() override {}
  void Update() override {}

  static void Describe(engine::TypeBuilder<PlaceholderBehaviourC>&) {}
};

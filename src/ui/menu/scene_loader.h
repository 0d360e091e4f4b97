#pragma once
// The launch scene's only logic: a first launch goes straight into the first-run level, every later one
// to the menu.
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class SceneLoader : public engine::MonoBehaviour {
  ENGINE_OBJECT(SceneLoader, engine::MonoBehaviour)

 public:
  void Start() override;

  static void Describe(engine::TypeBuilder<SceneLoader>&) {}
};

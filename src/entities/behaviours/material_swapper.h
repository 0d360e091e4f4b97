#pragma once
// Gives every renderer of its list one material, as a scene's control asks.
#include "engine/clr/collections.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"

class MaterialSwapper : public engine::MonoBehaviour {
  ENGINE_OBJECT(MaterialSwapper, engine::MonoBehaviour)

 public:
  // Declared with the swapper for a guard-type value; nothing raises it.
  using SwapHandler = void (*)(int guardType);

  engine::List<engine::Ref<engine::Renderer>> renderers;

  void Apply(engine::Material material);
  void Restore() {}
  void Clear() {}

  static void Describe(engine::TypeBuilder<MaterialSwapper>& t) {
    t.Field("renderers", &MaterialSwapper::renderers);
  }
};

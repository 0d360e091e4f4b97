#pragma once
// Renderer: the base of things drawn with a material. Only its switch and material are kept.
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/render/material.h"

namespace engine {

class Renderer : public Component {
  ENGINE_OBJECT(Renderer, Component)

  bool enabled() const { return enabled_; }
  void set_enabled(bool value) { enabled_ = value; }
  Material material;

  static void Describe(TypeBuilder<Renderer>& t) {
    t.Field("enabled", &Renderer::enabled_).Field("material", &Renderer::material);
  }

 protected:
  Renderer() = default;

 private:
  bool enabled_ = true;
};

}  // namespace engine

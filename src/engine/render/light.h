#pragma once
// A light: its colour, intensity and range are kept for the code that tweens and reads them.
#include "engine/math/color.h"
#include "engine/object/behaviour.h"
#include "engine/object/reflect.h"

namespace engine {

class Light final : public Behaviour {
  ENGINE_OBJECT(Light, Behaviour)

  Light() = default;

  Color color = Color::white();
  float intensity = 1;
  float range = 10;

  static void Describe(TypeBuilder<Light>& t) {
    t.Field("color", &Light::color).Field("intensity", &Light::intensity).Field("range", &Light::range);
  }
};

}  // namespace engine

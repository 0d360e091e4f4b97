#pragma once
// A lens flare: only its brightness is kept, for the code that pulses and reads it.
#include "engine/object/behaviour.h"
#include "engine/object/reflect.h"

namespace engine {

class LensFlare final : public Behaviour {
  ENGINE_OBJECT(LensFlare, Behaviour)

  LensFlare() = default;

  float brightness = 1;

  static void Describe(TypeBuilder<LensFlare>& t) { t.Field("brightness", &LensFlare::brightness); }
};

}  // namespace engine

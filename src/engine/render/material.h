#pragma once
// A material as a plain value: each renderer owns its copy, so tinting one never tints another.
#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/object/reflect.h"

namespace engine {

struct Material {
  ENGINE_RECORD(Material)

  Color color = Color::white();
  Vector2 mainTextureOffset;

  static void Describe(TypeBuilder<Material>& t) {
    t.Field("color", &Material::color).Field("mainTextureOffset", &Material::mainTextureOffset);
  }
  bool operator==(const Material& o) const { return color == o.color && mainTextureOffset == o.mainTextureOffset; }
};

}  // namespace engine

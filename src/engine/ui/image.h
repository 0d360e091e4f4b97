#pragma once
// Image: a sprite drawn in its rect. The sprite is known by name only; fills are kept for what reads them.
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

class Image final : public Graphic {
  ENGINE_OBJECT(Image, Graphic)

  enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };

  Image() = default;

  std::string sprite;
  Type type = Type::Simple;
  float fillAmount = 1;  // [0, 1], for Filled images

  static void Describe(TypeBuilder<Image>& t) {
    t.Field("sprite", &Image::sprite).Field("type", &Image::type).Field("fillAmount", &Image::fillAmount);
  }
};

}  // namespace engine

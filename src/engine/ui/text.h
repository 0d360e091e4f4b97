#pragma once
// Text: a label. Nothing is laid out; the string, size and alignment are kept for what reads them.
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft = 0, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

class Text final : public Graphic {
  ENGINE_OBJECT(Text, Graphic)

  Text() = default;

  std::string text;
  int fontSize = 14;
  TextAnchor alignment = TextAnchor::UpperLeft;

  static void Describe(TypeBuilder<Text>& t) {
    t.Field("text", &Text::text).Field("fontSize", &Text::fontSize).Field("alignment", &Text::alignment);
  }
};

}  // namespace engine

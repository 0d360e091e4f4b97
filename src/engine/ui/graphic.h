#pragma once
// Graphic: the base of every drawn UI element (images, texts); its colour's alpha is what UI fades tween.
#include "engine/math/color.h"
#include "engine/object/mono_behaviour.h"

namespace engine {

class Graphic : public MonoBehaviour {
  ENGINE_OBJECT(Graphic, MonoBehaviour)

  Color color = Color(1, 1, 1, 1);
  // Whether a press over this graphic can hit it (and select its Selectable ancestor).
  bool raycastTarget = true;

 protected:
  Graphic() = default;
};

}  // namespace engine

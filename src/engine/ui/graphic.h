#pragma once
// Graphic: the base of every drawn UI element (images, texts); its colour's alpha is what UI fades tween.
#include "engine/math/color.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public MonoBehaviour {
  ENGINE_OBJECT(Graphic, MonoBehaviour)

  Color color = Color(1, 1, 1, 1);
  // Whether a press over this graphic can hit it (and select its Selectable ancestor).
  bool raycastTarget = true;

  // None when the object's transform is a plain Transform.
  Ref<RectTransform> rectTransform() const;
  // The nearest enabled Canvas on this object or an ancestor: the one that draws it.
  Ref<Canvas> canvas() const;

  static void Describe(TypeBuilder<Graphic>& t) {
    t.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
  }

 protected:
  Graphic() = default;
};

}  // namespace engine

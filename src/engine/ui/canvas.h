#pragma once
// Canvas: the root of a UI tree. A root canvas with a worldCamera stands in front of that camera at
// planeDistance and fills its view, so UI rects share world space with the scene (pickups fly to them);
// without a camera it lies on the screen plane with one world unit per pixel. Either way its rect is the
// screen over scaleFactor. The UI pass re-places root canvases before input and again before drawing.
#include "engine/object/behaviour.h"
#include "engine/object/game_object.h"
#include "engine/object/reflect.h"
#include "engine/render/camera.h"

namespace engine {

class Canvas final : public Behaviour {
  ENGINE_OBJECT(Canvas, Behaviour)

  Canvas();

  Ref<Camera> worldCamera;
  float planeDistance = 100;
  // Root canvases draw in this order (ties: creation order), later ones on top.
  int sortingOrder = 0;
  float scaleFactor = 1;

  // No enabled canvas above this one.
  bool isRootCanvas() const;
  // The topmost enabled canvas of this one's chain (itself when it is a root).
  Ref<Canvas> rootCanvas() const;
  // Places and sizes a root canvas now; nested canvases and ones without a RectTransform are left alone.
  void Align();
  // Aligns every root canvas on an active object.
  static void ForceUpdateCanvases();

  // The nearest enabled canvas on `go` or its ancestors; none when there is none.
  static Ref<Canvas> Nearest(const GameObject& go);

  static void Describe(TypeBuilder<Canvas>& t) {
    t.Field("worldCamera", &Canvas::worldCamera)
        .Field("planeDistance", &Canvas::planeDistance)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("scaleFactor", &Canvas::scaleFactor);
  }
};

}  // namespace engine

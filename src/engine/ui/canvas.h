#pragma once
// Canvas: the root of a UI tree. A root canvas with a worldCamera stands in front of that camera at
// planeDistance and fills its view, so UI rects share world space with the scene (pickups fly to them);
// without a camera it lies on the screen plane with one world unit per pixel. Either way its rect is the
// screen over scaleFactor. The UI pass re-places root canvases before input and again before drawing.
#include <array>
#include <cstdint>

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
  // Places and sizes a root canvas; nested canvases and ones without a RectTransform are left alone. It
  // does nothing when nothing it reads (the screen, its fields, the camera, its own rect) changed since.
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

 private:
  // What Align reads, and its rect as Align left it.
  struct Placement {
    int screenWidth = 0, screenHeight = 0;
    float scaleFactor = 0, planeDistance = 0;
    const Camera* camera = nullptr;
    std::uint64_t cameraPose = 0;
    bool orthographic = false;
    float orthographicSize = 0, fieldOfView = 0, aspect = 0;
    std::array<float, 8> rect{};  // anchors, pivot and size, compared exactly
    std::uint64_t rectPose = 0;
    bool operator==(const Placement&) const = default;
  };
  Placement Read(const class RectTransform& rect) const;
  Placement placed_;
  bool isPlaced_ = false;
};

}  // namespace engine

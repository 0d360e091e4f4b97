#pragma once
// Screen points against UI rects. With a camera, the point's ray meets the rect's plane; without one the
// point is taken straight onto a screen-plane canvas.
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/ref.h"
#include "engine/physics/ray.h"

namespace engine {

class Camera;
class RectTransform;

class RectTransformUtility {
 public:
  // The ray for a screen point: the camera's, or straight along +z from in front of the screen plane.
  static Ray ScreenPointToRay(const Ref<Camera>& cam, Vector2 screenPoint);
  // Where the point's ray meets the rect's plane; false when it runs parallel or the plane is behind it.
  static bool ScreenPointToWorldPointInRectangle(const Ref<RectTransform>& rect, Vector2 screenPoint,
                                                 const Ref<Camera>& cam, Vector3& worldPoint);
  // That point in the rect's local space (the space of rect()).
  static bool ScreenPointToLocalPointInRectangle(const Ref<RectTransform>& rect, Vector2 screenPoint,
                                                 const Ref<Camera>& cam, Vector2& localPoint);
  static bool RectangleContainsScreenPoint(const Ref<RectTransform>& rect, Vector2 screenPoint,
                                           const Ref<Camera>& cam = nullptr);
  static Vector2 WorldToScreenPoint(const Ref<Camera>& cam, Vector3 worldPoint);
};

}  // namespace engine

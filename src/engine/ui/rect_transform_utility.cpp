/*
 * Casts screen points onto a UI rect's plane and tests them against it. The containment test calls
 * the local-point version, which calls the world-point version, which gets its ray from
 * ScreenPointToRay, so a miss at any stage reads as not contained.
 */
#include "engine/ui/rect_transform_utility.h"

#include <cmath>

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Ray RectTransformUtility::ScreenPointToRay(const Ref<Camera>& cam, Vector2 screenPoint) {
  if (const Camera* c = cam.Get()) return c->ScreenPointToRay(ToVector3(screenPoint));
  return Ray({screenPoint.x, screenPoint.y, -100.0f}, Vector3::forward());
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const Ref<RectTransform>& rect, Vector2 screenPoint,
                                                              const Ref<Camera>& cam, Vector3& worldPoint) {
  worldPoint = Vector3::zero();
  const RectTransform& rt = *rect;
  const Ray ray = ScreenPointToRay(cam, screenPoint);
  const Vector3 normal = rt.rotation() * Vector3::back();
  const float along = Vector3::Dot(ray.direction, normal);
  if (std::fabs(along) < 1e-6f) return false;
  // Solves for where the ray meets the plane: from z -100 heading along +z to a rect facing it at
  // z 0, along is -1, the dot product is -100 and the distance is 100.
  const float distance = Vector3::Dot(rt.position() - ray.origin, normal) / along;
  // Written as a negation so that a NaN distance fails too.
  if (!(distance > 0.0f)) return false;
  worldPoint = ray.GetPoint(distance);
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const Ref<RectTransform>& rect, Vector2 screenPoint,
                                                              const Ref<Camera>& cam, Vector2& localPoint) {
  localPoint = Vector2::zero();
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, cam, world)) return false;
  localPoint = ToVector2(rect->InverseTransformPoint(world));
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const Ref<RectTransform>& rect, Vector2 screenPoint,
                                                        const Ref<Camera>& cam) {
  Vector2 local;
  return ScreenPointToLocalPointInRectangle(rect, screenPoint, cam, local) && rect->rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Ref<Camera>& cam, Vector3 worldPoint) {
  if (const Camera* c = cam.Get()) return ToVector2(c->WorldToScreenPoint(worldPoint));
  // On the screen plane one unit is one pixel, so x and y already are the answer.
  return ToVector2(worldPoint);
}

}  // namespace engine

/*
 * Converts points between world, viewport and screen space, reading the transform, the projection
 * fields and the screen size at each call. Viewport space is the hub: the world-to-screen and
 * screen-to-world conversions and the screen ray all pass through it. Both projections share the
 * same formulas, since HalfHeightAt alone decides whether the view widens with depth.
 */
#include "engine/render/camera.h"

#include <cmath>

#include "engine/object/game_object.h"
#include "engine/render/render_texture.h"
#include "engine/render/screen.h"

namespace engine {

Ref<Camera> Camera::main() {
  for (const Ref<Camera>& c : FindObjectsOfType<Camera>())
    if (c->enabled() && c->CompareTag("MainCamera")) return c;
  return Ref<Camera>();
}

int Camera::pixelWidth() const { return Screen::width(); }
int Camera::pixelHeight() const { return Screen::height(); }
float Camera::aspect() const { return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()); }

float Camera::HalfHeightAt(float distance) const {
  if (orthographic) return orthographicSize;
  // At 60 degrees and distance 10 this is 10 * tan(30°), about 5.77.
  return distance * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  const Transform& t = *transform();
  // Only rotation and position are undone, so the transform's scale does not affect the view.
  const Vector3 local = Quaternion::Inverse(t.rotation()) * (world - t.position());
  // A perspective view needs a nonzero depth here, because the half extents divide below.
  const float halfHeight = HalfHeightAt(local.z);
  const float halfWidth = halfHeight * aspect();
  return {0.5f + local.x / (2.0f * halfWidth), 0.5f + local.y / (2.0f * halfHeight), local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  const Transform& t = *transform();
  const float halfHeight = HalfHeightAt(viewport.z);
  const float halfWidth = halfHeight * aspect();
  // Mirrors WorldToViewportPoint: with a half width of 8, viewport x 0.75 lies 4 units right of
  // the axis.
  const Vector3 local{(viewport.x - 0.5f) * 2.0f * halfWidth, (viewport.y - 0.5f) * 2.0f * halfHeight, viewport.z};
  return t.position() + t.rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  return {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
  return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
  const Transform& t = *transform();
  const Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
  if (orthographic) return Ray(onNear, t.forward());
  // The origin is on the near plane, so hit distances count from there and not from the camera.
  return Ray(onNear, onNear - t.position());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

void Camera::Render() {
  Ref<RenderTexture> target = targetTexture.As<RenderTexture>();
  // Calling an empty std::function would throw, hence the check before cellSource runs.
  if (target == nullptr || !cellSource) return;
  DrawCellPicture(cellSource(*this), *target.Get(), backgroundColor);
}

}  // namespace engine

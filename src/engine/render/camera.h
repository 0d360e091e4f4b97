#pragma once
// Camera: a pose and a projection. Converts between world, viewport ([0, 1]², z = depth along the camera's
// forward) and screen (pixels, origin bottom left, z = depth) coordinates.
#include <functional>

#include "engine/math/color.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/object/behaviour.h"
#include "engine/object/reflect.h"
#include "engine/physics/ray.h"
#include "engine/render/cell_picture.h"

namespace engine {

class Camera final : public Behaviour {
  ENGINE_OBJECT(Camera, Behaviour)

  Camera() = default;

  bool orthographic = false;
  float orthographicSize = 5;  // half the view's height in world units
  float fieldOfView = 60;      // vertical, in degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  float depth = 0;
  Color backgroundColor = Color(0.19f, 0.30f, 0.47f, 0.0f);
  // A RenderTexture when set (the snapshot camera); none renders to the screen.
  Ref<Object> targetTexture;
  // What the camera sees, as the terminal's cells; the game sets it for the cameras it films with.
  std::function<CellPicture(const Camera&)> cellSource;

  // The first enabled camera on an active object tagged "MainCamera"; none when there is none.
  static Ref<Camera> main();

  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  // From the near plane through the point (perspective), or along the forward (orthographic).
  Ray ScreenPointToRay(Vector3 screen) const;
  Ray ViewportPointToRay(Vector3 viewport) const;
  // Draws what cellSource gives into the target texture (a RenderTexture) over the background colour.
  // The screen is the front end's to draw: without a target, a source or a RenderTexture nothing happens.
  void Render();

  static void Describe(TypeBuilder<Camera>& t) {
    t.Field("orthographic", &Camera::orthographic)
        .Field("orthographicSize", &Camera::orthographicSize)
        .Field("fieldOfView", &Camera::fieldOfView)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("backgroundColor", &Camera::backgroundColor)
        .Field("targetTexture", &Camera::targetTexture);
  }

 private:
  // Half the view's height in world units at `distance` along the forward.
  float HalfHeightAt(float distance) const;
};

}  // namespace engine

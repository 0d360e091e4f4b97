#pragma once
// Ray casts against the colliders of the active objects, read at the time of the call.
#include <limits>
#include <vector>

#include "engine/clr/collections.h"
#include "engine/math/vector3.h"
#include "engine/object/ref.h"
#include "engine/physics/ray.h"

namespace engine {

class Collider;
class Transform;

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Ref<Collider> collider;
  Ref<Transform> transform;
};

class Physics {
 public:
  // Every layer but "Ignore Raycast" (layer 2).
  static constexpr int DefaultRaycastLayers = ~(1 << 2);
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  // The nearest hit within maxDistance over enabled colliders (triggers included) on active objects whose
  // layer is in the mask. A ray starting inside a collider does not hit that collider. Equal distances go
  // to the collider created first.
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = DefaultRaycastLayers);
  static bool Raycast(const Ray& ray, float maxDistance = kInfinity, int layerMask = DefaultRaycastLayers);
  static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = DefaultRaycastLayers);
  // Every hit, in collider creation order.
  static Array<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                      int layerMask = DefaultRaycastLayers);
};

}  // namespace engine

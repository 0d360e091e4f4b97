#pragma once
// Collider: the base of box and sphere colliders. Its world shape is axis-aligned (see WorldShape); the
// trigger pass and ray casts read it from the transform at the time they run.
#include "engine/object/component.h"
#include "engine/object/reflect.h"
#include "engine/physics/bounds.h"
#include "engine/physics/ray.h"

namespace engine {

class Rigidbody;
struct RaycastHit;

// A collider's shape in world space.
struct ColliderShape {
  enum class Kind { Box, Sphere };
  Kind kind = Kind::Box;
  Bounds bounds;      // the box itself, or the box around the sphere
  Vector3 center;     // the sphere's centre
  float radius = 0;   // the sphere's radius

  bool Overlaps(const ColliderShape& other) const;
  // Distance along the ray to the surface and the surface normal there; a ray starting inside misses.
  bool IntersectRay(const Ray& ray, float& distance, Vector3& normal) const;
};

class Collider : public Component {
  ENGINE_OBJECT(Collider, Component)

  // Switching a collider off ends its trigger pairs at once, so switching it on again enters anew.
  bool enabled() const { return enabled_; }
  void set_enabled(bool value);
  bool isTrigger = false;

  // The world-space box around the collider.
  Bounds bounds() const { return WorldShape().bounds; }
  // The Rigidbody on this object or the nearest active ancestor; none when there is none.
  Ref<Rigidbody> attachedRigidbody() const;
  // This collider alone; misses when it is switched off or its object is inactive.
  bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;

  virtual ColliderShape WorldShape() const = 0;

  static void Describe(TypeBuilder<Collider>& t) {
    t.Field("enabled", &Collider::enabled_).Field("isTrigger", &Collider::isTrigger);
  }

 protected:
  Collider();

 private:
  bool enabled_ = true;
};

}  // namespace engine

#pragma once
// Collider: the base of box and sphere colliders. Its world shape is axis-aligned (see WorldShape); the
// trigger pass and ray casts read it from the transform at the time they run.
#include <array>
#include <cstdint>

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

  // For the trigger pass, which asks every frame: WorldShape and attachedRigidbody, worked out again only
  // when the pose, the shape's own fields or the hierarchy changed since the last ask.
  const ColliderShape& CurrentShape() const;
  const Rigidbody* CurrentBody() const;
  // Whether anything a trigger pair depends on (shape, body, isTrigger, being switched off, missing from
  // the previous pass) changed since trigger pass `pass - 1` took this collider in; taking it clears it.
  bool TakeTriggerChange(std::uint64_t pass) const;
  // A pair of this collider was ended outside the pass; the next pass looks at it afresh.
  void MarkTriggerChange() const { triggerChange_ = true; }

  static void Describe(TypeBuilder<Collider>& t) {
    t.Field("enabled", &Collider::enabled_).Field("isTrigger", &Collider::isTrigger);
  }

 protected:
  Collider();
  // The fields besides the pose that WorldShape reads.
  using ShapeFields = std::array<float, 6>;
  virtual ShapeFields Fields() const = 0;

 private:
  bool enabled_ = true;
  mutable ColliderShape shape_;
  mutable ShapeFields shapeFields_{};
  mutable std::uint64_t shapePose_ = 0;
  mutable bool shapeKnown_ = false;
  mutable const Rigidbody* body_ = nullptr;
  mutable std::uint64_t bodyStructure_ = 0;
  mutable bool bodyKnown_ = false;
  mutable bool triggerChange_ = true;
  mutable bool seenIsTrigger_ = false;
  mutable std::uint64_t seenPass_ = 0;
};

}  // namespace engine

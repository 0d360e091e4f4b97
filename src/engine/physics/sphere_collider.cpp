/*
 * Builds a sphere's world shape anew on each call, from the transform or, without one, from the
 * local fields alone.
 */
#include "engine/physics/sphere_collider.h"

#include <cmath>

#include "engine/object/game_object.h"

namespace engine {

ColliderShape SphereCollider::WorldShape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Sphere;
  const Transform* t = Owner() ? Owner()->TransformRaw() : nullptr;
  shape.center = t ? t->TransformPoint(center) : center;
  const Vector3 s = t ? t->lossyScale() : Vector3::one();
  // Scale (1, -3, 2) gives 3: radius 0.5 becomes 1.5, the box 3 wide.
  const float scale = Mathf::Max(std::fabs(s.x), Mathf::Max(std::fabs(s.y), std::fabs(s.z)));
  shape.radius = std::fabs(radius) * scale;
  shape.bounds = Bounds(shape.center, Vector3::one() * (2.0f * shape.radius));
  return shape;
}

}  // namespace engine

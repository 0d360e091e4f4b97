/*
 * Builds the world shape as the axis-aligned box around the eight transformed corners, or straight
 * from centre and size when there is no transform.
 */
#include "engine/physics/box_collider.h"

#include "engine/object/game_object.h"

namespace engine {

ColliderShape BoxCollider::WorldShape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Box;
  const Transform* t = Owner() ? Owner()->TransformRaw() : nullptr;
  if (!t) {
    shape.bounds = Bounds(center, size);
    return shape;
  }
  // The eight transformed corners: the parent chain's scale and quarter turns come out exact.
  const Vector3 half = size * 0.5f;
  bool first = true;
  for (int corner = 0; corner < 8; ++corner) {
    // Each bit of the corner number picks one axis's sign: 5 is binary 101, giving +x, -y, +z.
    const Vector3 local{center.x + ((corner & 1) ? half.x : -half.x), center.y + ((corner & 2) ? half.y : -half.y),
                        center.z + ((corner & 4) ? half.z : -half.z)};
    const Vector3 world = t->TransformPoint(local);
    // Growing from the first corner keeps the default box's own position out of the result.
    if (first) {
      shape.bounds = Bounds(world, Vector3::zero());
      first = false;
    } else {
      shape.bounds.Encapsulate(world);
    }
  }
  shape.center = shape.bounds.center;
  return shape;
}

}  // namespace engine

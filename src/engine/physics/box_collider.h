#pragma once
// A box collider. In world space it is the axis-aligned box around the transformed box: exact for
// quarter-turn rotations (all the grid uses), a looser fit for other angles.
#include "engine/physics/collider.h"

namespace engine {

class BoxCollider final : public Collider {
  ENGINE_OBJECT(BoxCollider, Collider)

  BoxCollider() = default;

  Vector3 center;
  Vector3 size = Vector3::one();

  ColliderShape WorldShape() const override;

  static void Describe(TypeBuilder<BoxCollider>& t) {
    t.Field("center", &BoxCollider::center).Field("size", &BoxCollider::size);
  }

 protected:
  ShapeFields Fields() const override { return {center.x, center.y, center.z, size.x, size.y, size.z}; }
};

}  // namespace engine

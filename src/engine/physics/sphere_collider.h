#pragma once
// A sphere collider: the centre follows the transform, the radius its largest scale axis.
#include "engine/physics/collider.h"

namespace engine {

class SphereCollider final : public Collider {
  ENGINE_OBJECT(SphereCollider, Collider)

  SphereCollider() = default;

  Vector3 center;
  float radius = 0.5f;

  ColliderShape WorldShape() const override;

  static void Describe(TypeBuilder<SphereCollider>& t) {
    t.Field("center", &SphereCollider::center).Field("radius", &SphereCollider::radius);
  }

 protected:
  ShapeFields Fields() const override { return {center.x, center.y, center.z, radius, 0, 0}; }
};

}  // namespace engine

#pragma once
// An axis-aligned box in world space: a centre and half-extents. Closed on every face, so boxes that
// only touch intersect.
#include <ostream>

#include "engine/math/mathf.h"
#include "engine/math/vector3.h"
#include "engine/physics/ray.h"

namespace engine {

struct Bounds {
  Vector3 center;
  Vector3 extents;

  constexpr Bounds() = default;
  // `size` is the full edge lengths; negative sizes are taken as their magnitude.
  constexpr Bounds(Vector3 center_, Vector3 size)
      : center(center_), extents{Abs(size.x) * 0.5f, Abs(size.y) * 0.5f, Abs(size.z) * 0.5f} {}

  constexpr Vector3 size() const { return extents * 2.0f; }
  constexpr Vector3 min() const { return center - extents; }
  constexpr Vector3 max() const { return center + extents; }

  constexpr void SetMinMax(Vector3 lo, Vector3 hi) {
    extents = (hi - lo) * 0.5f;
    center = lo + extents;
  }
  constexpr void Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }

  constexpr bool Contains(Vector3 p) const {
    const Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  constexpr bool Intersects(const Bounds& o) const {
    const Vector3 lo = min(), hi = max(), olo = o.min(), ohi = o.max();
    return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
  }
  // The point of the box nearest to p (p itself when inside).
  constexpr Vector3 ClosestPoint(Vector3 p) const {
    const Vector3 lo = min(), hi = max();
    return {Mathf::Clamp(p.x, lo.x, hi.x), Mathf::Clamp(p.y, lo.y, hi.y), Mathf::Clamp(p.z, lo.z, hi.z)};
  }
  float SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }

  // Slab test. A ray starting inside hits at distance 0.
  bool IntersectRay(const Ray& ray, float& distance) const {
    Vector3 normal;
    return IntersectRay(ray, distance, normal);
  }
  // Also gives the normal of the face entered (zero when the ray starts inside).
  bool IntersectRay(const Ray& ray, float& distance, Vector3& normal) const;

  constexpr bool operator==(const Bounds& o) const { return center == o.center && extents == o.extents; }

 private:
  static constexpr float Abs(float f) { return f < 0.0f ? -f : f; }
};

inline bool Bounds::IntersectRay(const Ray& ray, float& distance, Vector3& normal) const {
  const float o[3] = {ray.origin.x, ray.origin.y, ray.origin.z};
  const float d[3] = {ray.direction.x, ray.direction.y, ray.direction.z};
  const Vector3 lo3 = min(), hi3 = max();
  const float lo[3] = {lo3.x, lo3.y, lo3.z};
  const float hi[3] = {hi3.x, hi3.y, hi3.z};
  float tEnter = 0.0f;
  float tExit = Mathf::Infinity;
  int enterAxis = -1;
  float enterSign = 0.0f;
  for (int axis = 0; axis < 3; ++axis) {
    if (d[axis] == 0.0f) {
      if (o[axis] < lo[axis] || o[axis] > hi[axis]) return false;
      continue;
    }
    float t0 = (lo[axis] - o[axis]) / d[axis];
    float t1 = (hi[axis] - o[axis]) / d[axis];
    float sign = -1.0f;  // entering through the low face
    if (t0 > t1) {
      const float swap = t0;
      t0 = t1;
      t1 = swap;
      sign = 1.0f;
    }
    if (t0 > tEnter) {
      tEnter = t0;
      enterAxis = axis;
      enterSign = sign;
    }
    if (t1 < tExit) tExit = t1;
    if (tEnter > tExit) return false;
  }
  distance = tEnter;
  normal = Vector3::zero();
  if (enterAxis == 0) normal.x = enterSign;
  else if (enterAxis == 1) normal.y = enterSign;
  else if (enterAxis == 2) normal.z = enterSign;
  return true;
}

inline std::ostream& operator<<(std::ostream& os, const Bounds& b) {
  return os << "Bounds(center " << b.center << ", extents " << b.extents << ")";
}

}  // namespace engine

/*
 * Provides three-float vector arithmetic on plain values, from component-wise operators up to
 * angles, clamping and stepping toward a target. Methods that only compare lengths work on squared
 * magnitudes, and a root is taken when a direction or a true length is needed. Divisions by a
 * length are guarded by a check beforehand, so zero-length input gives a defined result rather
 * than NaN. Equality is approximate with the same epsilon that normalising uses; ExactlyEquals is
 * the strict test.
 */
#pragma once
// The engine's 3-vector: single precision, approximate equality, Lerp with t clamped.
#include <cmath>
#include <ostream>

#include "engine/math/mathf.h"

namespace engine {

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  // Below this magnitude a vector normalises to zero.
  static constexpr float kEpsilon = 1e-5f;

  constexpr Vector3() = default;
  // With z left out, the vector lies in the z = 0 plane.
  constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}

  static constexpr Vector3 zero() { return {0.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 one() { return {1.0f, 1.0f, 1.0f}; }
  static constexpr Vector3 up() { return {0.0f, 1.0f, 0.0f}; }
  static constexpr Vector3 down() { return {0.0f, -1.0f, 0.0f}; }
  static constexpr Vector3 left() { return {-1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 right() { return {1.0f, 0.0f, 0.0f}; }
  static constexpr Vector3 forward() { return {0.0f, 0.0f, 1.0f}; }
  static constexpr Vector3 back() { return {0.0f, 0.0f, -1.0f}; }

  constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // Dividing by a tiny length would magnify rounding noise into an arbitrary direction, so such
  // vectors become zero. Callers that need a unit vector must allow for that.
  Vector3 normalized() const {
    float mag = magnitude();
    if (mag > kEpsilon) return {x / mag, y / mag, z / mag};
    return zero();
  }
  void Normalize() { *this = normalized(); }

  static constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The result is perpendicular to both inputs and its sign depends on their order: Cross(right,
  // up) is forward, Cross(up, right) is back.
  static constexpr Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b) {
    Vector3 d{a.x - b.x, a.y - b.y, a.z - b.z};
    return d.magnitude();
  }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  // No clamp on t, so values outside 0 to 1 extrapolate along the line through a and b; Lerp adds
  // the clamp.
  static constexpr Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  // Steps at most maxDistanceDelta toward target and lands exactly on it.
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 to{target.x - current.x, target.y - current.y, target.z - current.z};
    float sqrDist = to.sqrMagnitude();
    // The first test also protects the division by dist below. A negative step skips the second
    // test, since its square would look like a reachable distance, and so moves away from target.
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) return target;
    float dist = std::sqrt(sqrDist);
    return {current.x + to.x / dist * maxDistanceDelta, current.y + to.y / dist * maxDistanceDelta,
            current.z + to.z / dist * maxDistanceDelta};
  }
  // Unsigned angle in degrees.
  static float Angle(Vector3 from, Vector3 to) {
    // One root of the product replaces a root for each length.
    float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    // A zero-length vector has no direction, so the angle is reported as 0 instead of dividing by
    // zero.
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the quotient of parallel vectors slightly past 1, where an arc cosine is
    // NaN. For right and up the dot is 0 and the angle 90.
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return Mathf::Acos(dot) * Mathf::Rad2Deg;
  }
  static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    float sqr = v.sqrMagnitude();
    // Vectors within the limit come back unchanged and cost no root. For (3, 4, 0) with a limit of
    // 2, 25 > 4, so it is scaled by 2 / 5 to (1.2, 1.6, 0).
    if (sqr > maxLength * maxLength) {
      float mag = std::sqrt(sqr);
      return {v.x / mag * maxLength, v.y / mag * maxLength, v.z / mag * maxLength};
    }
    return v;
  }
  // Works per component, so the result can be neither input: Min of (1, 5, 2) and (3, 4, 2) is (1,
  // 4, 2). With Max it gives the corners of the box around two points.
  static constexpr Vector3 Min(Vector3 a, Vector3 b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
  }
  static constexpr Vector3 Max(Vector3 a, Vector3 b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
  }

  constexpr Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr Vector3& operator*=(float d) { x *= d; y *= d; z *= d; return *this; }
  constexpr Vector3& operator/=(float d) { x /= d; y /= d; z /= d; return *this; }
};

constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector3 operator-(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vector3 operator-(Vector3 a) { return {-a.x, -a.y, -a.z}; }
constexpr Vector3 operator+(Vector3 a) { return a; }
constexpr Vector3 operator*(Vector3 a, float d) { return {a.x * d, a.y * d, a.z * d}; }
constexpr Vector3 operator*(float d, Vector3 a) { return {a.x * d, a.y * d, a.z * d}; }
constexpr Vector3 operator/(Vector3 a, float d) { return {a.x / d, a.y / d, a.z / d}; }

// Approximate, as the engine: the squared distance is below 1e-10.
constexpr bool operator==(Vector3 a, Vector3 b) {
  // The sum of squares is compared with the squared epsilon, which saves a root. The tolerance is
  // absolute, so it does not grow with the size of the components, and it is not transitive.
  float dx = a.x - b.x, dy = a.y - b.y, dz = a.z - b.z;
  return dx * dx + dy * dy + dz * dz < Vector3::kEpsilon * Vector3::kEpsilon;
}
constexpr bool operator!=(Vector3 a, Vector3 b) { return !(a == b); }
// For checks where a difference under the tolerance of == still matters.
constexpr bool ExactlyEquals(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// Full float precision, so a test message tells 44.99999 from 45.
inline std::ostream& operator<<(std::ostream& os, Vector3 v) {
  // The old precision is restored below so that later output on the same stream is not affected.
  auto old = os.precision(9);
  os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
  os.precision(old);
  return os;
}

}  // namespace engine

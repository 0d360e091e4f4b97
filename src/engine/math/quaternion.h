#pragma once
// The engine's rotation: a unit quaternion, Euler angles in degrees applied Z, then X, then Y.
#include <ostream>

#include "engine/math/vector3.h"

namespace engine {

struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

  // Degrees; q = qy * qx * qz, so a vector is turned about z first, then x, then y.
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion Euler(Vector3 euler) { return Euler(euler.x, euler.y, euler.z); }
  // Each angle in [0, 360); an angle within 1e-4 of a whole degree reads as that degree (360 as 0), so
  // int(angle) and facing buckets see 45, never 44.99999.
  Vector3 eulerAngles() const;

  // Identity for a zero axis.
  static Quaternion AngleAxis(float angleDeg, Vector3 axis);
  // The smallest rotation turning from onto to.
  static Quaternion FromToRotation(Vector3 from, Vector3 to);
  // Identity for a zero forward; an up parallel to forward falls back to the smallest turn onto forward.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());

  static constexpr float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  // Degrees, in [0, 180].
  static float Angle(Quaternion a, Quaternion b);
  static Quaternion Inverse(Quaternion q);
  // Identity when q is (near) zero.
  static Quaternion Normalize(Quaternion q);
  Quaternion normalized() const { return Normalize(*this); }
  // t clamped to [0, 1]; takes the shorter arc.
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);
};

Quaternion operator*(Quaternion a, Quaternion b);
// Rotates the vector.
Vector3 operator*(Quaternion q, Vector3 v);

// Approximate, as the engine: the dot product exceeds 1 - 1e-6 (so q and -q compare unequal).
constexpr bool operator==(Quaternion a, Quaternion b) { return Quaternion::Dot(a, b) > 1.0f - 1e-6f; }
constexpr bool operator!=(Quaternion a, Quaternion b) { return !(a == b); }
constexpr bool ExactlyEquals(Quaternion a, Quaternion b) {
  return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

std::ostream& operator<<(std::ostream& os, Quaternion q);

}  // namespace engine

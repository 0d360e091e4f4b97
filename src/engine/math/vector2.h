/*
 * Provides two-float vector arithmetic on plain values: the static helpers and free operators
 * return new vectors, while Normalize and the compound assignments change the one they are called
 * on. Length questions go through sqrMagnitude, with a root taken where the real length is needed.
 * One epsilon serves both normalising and ==, so code that needs exact values must call
 * ExactlyEquals.
 */
#pragma once
// The engine's 2-vector: single precision, approximate equality, Lerp with t clamped.
#include <cmath>
#include <ostream>

#include "engine/math/mathf.h"
#include "engine/math/vector3.h"

namespace engine {

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  // Below this magnitude a vector normalises to zero.
  static constexpr float kEpsilon = 1e-5f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
  static constexpr Vector2 one() { return {1.0f, 1.0f}; }
  static constexpr Vector2 up() { return {0.0f, 1.0f}; }
  static constexpr Vector2 down() { return {0.0f, -1.0f}; }
  static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
  static constexpr Vector2 right() { return {1.0f, 0.0f}; }

  constexpr float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  // (3, 4) has magnitude 5 and gives (0.6, 0.8). A NaN magnitude fails the comparison, so it gives
  // zero too.
  Vector2 normalized() const {
    float mag = magnitude();
    if (mag > kEpsilon) return {x / mag, y / mag};
    return zero();
  }
  void Normalize() { *this = normalized(); }

  static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  static float Distance(Vector2 a, Vector2 b) {
    Vector2 d{a.x - b.x, a.y - b.y};
    return d.magnitude();
  }
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  // A t outside 0 to 1 runs past the ends: from (0, 0) to (10, 0), t = 1.5 gives (15, 0).
  static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    Vector2 to{target.x - current.x, target.y - current.y};
    float sqrDist = to.sqrMagnitude();
    // Returning target itself avoids rounding on arrival and a division by zero below. The sign is
    // tested first because squaring loses it: with a step of -5 at distance 3, 25 >= 9 would jump
    // to the target instead of moving away.
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) return target;
    float dist = std::sqrt(sqrDist);
    // From (0, 0) toward (3, 4) with a step of 2.5, the distance is 5 and the result is (1.5, 2).
    return {current.x + to.x / dist * maxDistanceDelta, current.y + to.y / dist * maxDistanceDelta};
  }

  constexpr Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  constexpr Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  constexpr Vector2& operator*=(float d) { x *= d; y *= d; return *this; }
  constexpr Vector2& operator/=(float d) { x /= d; y /= d; return *this; }
};

constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
constexpr Vector2 operator+(Vector2 a) { return a; }
constexpr Vector2 operator*(Vector2 a, float d) { return {a.x * d, a.y * d}; }
constexpr Vector2 operator*(float d, Vector2 a) { return {a.x * d, a.y * d}; }
constexpr Vector2 operator/(Vector2 a, float d) { return {a.x / d, a.y / d}; }

// Approximate, as the engine: the squared distance is below 1e-10.
constexpr bool operator==(Vector2 a, Vector2 b) {
  // An x difference of 0.000005 squares to 2.5e-11 and counts as equal; 0.00002 squares to 4e-10
  // and does not. Closeness does not chain: a == b and b == c can hold while a == c fails. A
  // vector with a NaN is unequal even to itself.
  float dx = a.x - b.x, dy = a.y - b.y;
  return dx * dx + dy * dy < Vector2::kEpsilon * Vector2::kEpsilon;
}
constexpr bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }
// Compares the components with no tolerance; 0 and -0 still match, and NaN does not.
constexpr bool ExactlyEquals(Vector2 a, Vector2 b) { return a.x == b.x && a.y == b.y; }

// The engine's implicit conversions, made explicit: z is dropped, or set to 0.
constexpr Vector3 ToVector3(Vector2 v) { return {v.x, v.y, 0.0f}; }
constexpr Vector2 ToVector2(Vector3 v) { return {v.x, v.y}; }

inline std::ostream& operator<<(std::ostream& os, Vector2 v) {
  // Nine significant digits tell any two floats apart. The caller's precision is put back
  // afterwards, as the stream is shared.
  auto old = os.precision(9);
  os << "(" << v.x << ", " << v.y << ")";
  os.precision(old);
  return os;
}

}  // namespace engine

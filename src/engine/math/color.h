/*
 * A plain value type of four floats with constexpr arithmetic that works component by component,
 * alpha included. Nothing clamps the components, so sums, products and unclamped blends may leave
 * [0, 1]. Equality is approximate, with ExactlyEquals as the strict alternative.
 */
#pragma once
// The engine's linear RGBA colour, components nominally in [0, 1].
#include <ostream>

#include "engine/math/mathf.h"

namespace engine {

struct Color {
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  // Defaults to opaque, so a default Color equals black(), not clear().
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
  static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
  static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
  static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
  static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
  // The engine's yellow is slightly warm, not (1, 1, 0).
  static constexpr Color yellow() { return {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
  static constexpr Color grey() { return gray(); }
  static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

  // A t outside [0, 1] extrapolates: from 0.2 to 0.6, t = 2 gives 1.0.
  static constexpr Color LerpUnclamped(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  static constexpr Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
};

constexpr Color operator+(Color x, Color y) { return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a}; }
constexpr Color operator-(Color x, Color y) { return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a}; }
constexpr Color operator*(Color x, Color y) { return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a}; }
// Alpha is scaled as well, so halving an opaque colour also makes it half transparent.
constexpr Color operator*(Color x, float d) { return {x.r * d, x.g * d, x.b * d, x.a * d}; }
constexpr Color operator*(float d, Color x) { return x * d; }
constexpr Color operator/(Color x, float d) { return {x.r / d, x.g / d, x.b / d, x.a / d}; }

// Approximate, as the engine: the squared distance of the four components is below 1e-10.
constexpr bool operator==(Color x, Color y) {
  // One 8-bit step in a single channel is about 0.0039, or 1.5e-5 squared, far above the limit, so
  // neighbouring 8-bit colours stay distinct. A NaN component makes the comparison false, even
  // against itself.
  float dr = x.r - y.r, dg = x.g - y.g, db = x.b - y.b, da = x.a - y.a;
  return dr * dr + dg * dg + db * db + da * da < 1e-5f * 1e-5f;
}
constexpr bool operator!=(Color x, Color y) { return !(x == y); }
constexpr bool ExactlyEquals(Color x, Color y) { return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a; }

inline std::ostream& operator<<(std::ostream& os, Color c) {
  // Nine significant digits are enough to read any float back unchanged; the stream's own
  // precision is restored afterwards.
  auto old = os.precision(9);
  os << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
  os.precision(old);
  return os;
}

}  // namespace engine

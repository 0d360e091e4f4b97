#pragma once
// Single-precision scalar helpers with the engine's exact semantics (rounding, clamping, sign of zero).
#include <climits>
#include <cmath>
#include <limits>

#include "engine/clr/exceptions.h"

namespace engine {

// A C#-style (int) cast: truncates toward zero; NaN and out-of-range values give INT_MIN, as the runtime
// does on x86. A plain C++ cast is undefined there.
constexpr int CastToInt(double value) {
  if (!(value > -2147483649.0 && value < 2147483648.0)) return INT_MIN;
  return static_cast<int>(value);
}
constexpr int CastToInt(float value) { return CastToInt(static_cast<double>(value)); }

struct Mathf {
  static constexpr float PI = 3.14159274f;
  static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
  static constexpr float Rad2Deg = 1.0f / Deg2Rad;
  // The smallest positive float (a denormal), as the engine defines it.
  static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

  static float Abs(float f) { return std::fabs(f); }
  static int Abs(int value) {
    if (value == INT_MIN) throw OverflowException("Negating the minimum value of a twos complement number is invalid.");
    return value < 0 ? -value : value;
  }

  // Not std::min/max: with a NaN argument these answer as the engine's comparisons do.
  static constexpr float Min(float a, float b) { return a < b ? a : b; }
  static constexpr float Max(float a, float b) { return a > b ? a : b; }
  static constexpr int Min(int a, int b) { return a < b ? a : b; }
  static constexpr int Max(int a, int b) { return a > b ? a : b; }

  static constexpr float Clamp(float value, float min, float max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
  }
  static constexpr int Clamp(int value, int min, int max) {
    if (value < min) return min;
    if (value > max) return max;
    return value;
  }
  static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

  static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  static constexpr float InverseLerp(float a, float b, float value) {
    return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
  }
  static float LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * Clamp01(t);
  }

  static float MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
  }

  // 1 for zero (and -1 for NaN), as the engine does.
  static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

  static float Sqrt(float f) { return std::sqrt(f); }
  static float Pow(float f, float p) { return static_cast<float>(std::pow(static_cast<double>(f), static_cast<double>(p))); }
  static float Exp(float f) { return static_cast<float>(std::exp(static_cast<double>(f))); }
  static float Log(float f) { return static_cast<float>(std::log(static_cast<double>(f))); }
  static float Sin(float f) { return static_cast<float>(std::sin(static_cast<double>(f))); }
  static float Cos(float f) { return static_cast<float>(std::cos(static_cast<double>(f))); }
  static float Tan(float f) { return static_cast<float>(std::tan(static_cast<double>(f))); }
  static float Asin(float f) { return static_cast<float>(std::asin(static_cast<double>(f))); }
  static float Acos(float f) { return static_cast<float>(std::acos(static_cast<double>(f))); }
  static float Atan(float f) { return static_cast<float>(std::atan(static_cast<double>(f))); }
  static float Atan2(float y, float x) {
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
  }

  static float Floor(float f) { return std::floor(f); }
  static float Ceil(float f) { return std::ceil(f); }
  static int FloorToInt(float f) { return CastToInt(std::floor(f)); }
  static int CeilToInt(float f) { return CastToInt(std::ceil(f)); }
  // Halves to even under the default rounding mode: 2.5 -> 2, 3.5 -> 4. Never std::round/lround (half away).
  static float Round(float f) { return std::nearbyint(f); }
  static int RoundToInt(float f) { return CastToInt(std::nearbyint(f)); }

  static bool Approximately(float a, float b) {
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
  }

  // Wraps t into [0, length].
  static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
  static float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
  }
  // The shortest signed difference target - current in degrees, in (-180, 180].
  static float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
  }
  static constexpr float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
  }
};

}  // namespace engine

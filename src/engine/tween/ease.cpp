#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>

namespace engine::tween {
namespace {

// Worked in double so the curves land on their closed-form values at the quarter points.
constexpr double kPi = std::numbers::pi;
constexpr double kBackOvershoot = 1.70158;
constexpr double kElasticPeriod = 0.3;

double OutBounce(double t) {
  constexpr double n = 7.5625, d = 2.75;
  if (t < 1.0 / d) return n * t * t;
  if (t < 2.0 / d) {
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

double InBounce(double t) { return 1.0 - OutBounce(1.0 - t); }

double Elastic(double t, double period) {
  // The shared term of the elastic kinds: the oscillation with amplitude 1 and phase shift period / 4.
  return std::sin((t - period / 4.0) * (2.0 * kPi) / period);
}

double Evaluate(int type, double t) {
  switch (type) {
    case EaseType::easeOutQuad:
      return -t * (t - 2.0);
    case EaseType::easeInQuad:
      return t * t;
    case EaseType::easeInOutQuad:
      t *= 2.0;
      if (t < 1.0) return 0.5 * t * t;
      t -= 1.0;
      return -0.5 * (t * (t - 2.0) - 1.0);
    case EaseType::easeInCubic:
      return t * t * t;
    case EaseType::easeOutCubic:
      t -= 1.0;
      return t * t * t + 1.0;
    case EaseType::easeInOutCubic:
      t *= 2.0;
      if (t < 1.0) return 0.5 * t * t * t;
      t -= 2.0;
      return 0.5 * (t * t * t + 2.0);
    case EaseType::easeInQuart:
      return t * t * t * t;
    case EaseType::easeOutQuart:
      t -= 1.0;
      return -(t * t * t * t - 1.0);
    case EaseType::easeInOutQuart:
      t *= 2.0;
      if (t < 1.0) return 0.5 * t * t * t * t;
      t -= 2.0;
      return -0.5 * (t * t * t * t - 2.0);
    case EaseType::easeInQuint:
      return t * t * t * t * t;
    case EaseType::easeOutQuint:
      t -= 1.0;
      return t * t * t * t * t + 1.0;
    case EaseType::easeInOutQuint:
      t *= 2.0;
      if (t < 1.0) return 0.5 * t * t * t * t * t;
      t -= 2.0;
      return 0.5 * (t * t * t * t * t + 2.0);
    case EaseType::easeInSine:
      return 1.0 - std::cos(t * kPi / 2.0);
    case EaseType::easeOutSine:
      return std::sin(t * kPi / 2.0);
    case EaseType::easeInOutSine:
      return -0.5 * (std::cos(kPi * t) - 1.0);
    case EaseType::easeInExpo:
      return t == 0.0 ? 0.0 : std::pow(2.0, 10.0 * (t - 1.0));
    case EaseType::easeOutExpo:
      return t == 1.0 ? 1.0 : 1.0 - std::pow(2.0, -10.0 * t);
    case EaseType::easeInOutExpo:
      if (t == 0.0) return 0.0;
      if (t == 1.0) return 1.0;
      t *= 2.0;
      if (t < 1.0) return 0.5 * std::pow(2.0, 10.0 * (t - 1.0));
      return 0.5 * (2.0 - std::pow(2.0, -10.0 * (t - 1.0)));
    case EaseType::easeInCirc:
      return -(std::sqrt(1.0 - t * t) - 1.0);
    case EaseType::easeOutCirc:
      t -= 1.0;
      return std::sqrt(1.0 - t * t);
    case EaseType::easeInOutCirc:
      t *= 2.0;
      if (t < 1.0) return -0.5 * (std::sqrt(1.0 - t * t) - 1.0);
      t -= 2.0;
      return 0.5 * (std::sqrt(1.0 - t * t) + 1.0);
    case EaseType::easeInBounce:
      return InBounce(t);
    case EaseType::easeOutBounce:
      return OutBounce(t);
    case EaseType::easeInOutBounce:
      if (t < 0.5) return InBounce(t * 2.0) * 0.5;
      return OutBounce(t * 2.0 - 1.0) * 0.5 + 0.5;
    case EaseType::easeInBack: {
      const double s = kBackOvershoot;
      return t * t * ((s + 1.0) * t - s);
    }
    case EaseType::easeOutBack: {
      const double s = kBackOvershoot;
      t -= 1.0;
      return t * t * ((s + 1.0) * t + s) + 1.0;
    }
    case EaseType::easeInOutBack: {
      const double s = kBackOvershoot * 1.525;
      t *= 2.0;
      if (t < 1.0) return 0.5 * (t * t * ((s + 1.0) * t - s));
      t -= 2.0;
      return 0.5 * (t * t * ((s + 1.0) * t + s) + 2.0);
    }
    case EaseType::easeInElastic:
      if (t == 0.0 || t == 1.0) return t;
      t -= 1.0;
      return -std::pow(2.0, 10.0 * t) * Elastic(t, kElasticPeriod);
    case EaseType::easeOutElastic:
      if (t == 0.0 || t == 1.0) return t;
      return std::pow(2.0, -10.0 * t) * Elastic(t, kElasticPeriod) + 1.0;
    case EaseType::easeInOutElastic: {
      if (t == 0.0 || t == 1.0) return t;
      const double period = kElasticPeriod * 1.5;
      t = t * 2.0 - 1.0;
      if (t < 0.0) return -0.5 * std::pow(2.0, 10.0 * t) * Elastic(t, period);
      return 0.5 * std::pow(2.0, -10.0 * t) * Elastic(t, period) + 1.0;
    }
    default:
      return t;
  }
}

}  // namespace

float Ease(int easeType, float t) { return static_cast<float>(Evaluate(easeType, static_cast<double>(t))); }

}  // namespace engine::tween

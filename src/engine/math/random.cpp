#include "engine/math/random.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <numbers>

#include "engine/clr/exceptions.h"
#include "engine/math/mathf.h"

namespace engine {
namespace {

constexpr uint32_t kSeedMultiplier = 1812433253u;

Random::State Seeded(int seed) {
  Random::State s;
  s.x = static_cast<uint32_t>(seed);
  s.y = s.x * kSeedMultiplier + 1u;
  s.z = s.y * kSeedMultiplier + 1u;
  s.w = s.z * kSeedMultiplier + 1u;
  return s;
}

struct Shared {
  Random::State state = Seeded(Random::kDefaultSeed);
  std::deque<double> script;
};

Shared& TheShared() {
  static Shared shared;
  return shared;
}

uint32_t NextBits() {
  Random::State& s = TheShared().state;
  uint32_t t = s.x ^ (s.x << 11);
  s.x = s.y;
  s.y = s.z;
  s.z = s.w;
  s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
  return s.w;
}

// The next scripted entry, if any is left.
bool NextScripted(double& entry) {
  auto& script = TheShared().script;
  if (script.empty()) return false;
  entry = script.front();
  script.pop_front();
  return true;
}

float UnitValue() {
  double entry;
  if (NextScripted(entry)) return Mathf::Clamp01(static_cast<float>(entry));
  return static_cast<float>(NextBits() & 0x7FFFFFu) / 8388607.0f;
}

}  // namespace

void Random::InitState(int seed) { TheShared().state = Seeded(seed); }

Random::State Random::state() { return TheShared().state; }

void Random::set_state(State state) {
  if (state == State{}) throw ArgumentException("A random state of all zeros only ever draws zero.");
  TheShared().state = state;
}

float Random::value() { return UnitValue(); }

int Random::Range(int a, int b) {
  double entry;
  if (NextScripted(entry)) {
    int wanted = CastToInt(entry);
    if (a < b) return Mathf::Clamp(wanted, a, b - 1);
    if (a > b) return Mathf::Clamp(wanted, b + 1, a);
    return a;
  }
  if (a == b) {
    NextBits();
    return a;
  }
  // The span can reach 2^32 - 1, so it is worked in 64 bits; the result always lies between a and b.
  int64_t lo = a, hi = b;
  if (a < b) {
    uint32_t span = static_cast<uint32_t>(hi - lo);
    return static_cast<int>(lo + static_cast<int64_t>(NextBits() % span));
  }
  uint32_t span = static_cast<uint32_t>(lo - hi);
  return static_cast<int>(lo - static_cast<int64_t>(NextBits() % span));
}

float Random::Range(float a, float b) {
  float lo = Mathf::Min(a, b), hi = Mathf::Max(a, b);
  double entry;
  if (NextScripted(entry)) return Mathf::Clamp(static_cast<float>(entry), lo, hi);
  // Rounding in a + (b - a) * t can step an ulp past an end; the clamp keeps both ends inclusive and no further.
  return Mathf::Clamp(a + (b - a) * UnitValue(), lo, hi);
}

Vector2 Random::insideUnitCircle() {
  double radius = std::sqrt(static_cast<double>(UnitValue()));
  double angle = static_cast<double>(UnitValue()) * 2.0 * std::numbers::pi;
  return {static_cast<float>(radius * std::cos(angle)), static_cast<float>(radius * std::sin(angle))};
}

Vector3 Random::insideUnitSphere() {
  double cosTheta = static_cast<double>(UnitValue()) * 2.0 - 1.0;
  double phi = static_cast<double>(UnitValue()) * 2.0 * std::numbers::pi;
  double radius = std::cbrt(static_cast<double>(UnitValue()));
  double sinTheta = std::sqrt(std::max(0.0, 1.0 - cosTheta * cosTheta));
  return {static_cast<float>(radius * sinTheta * std::cos(phi)), static_cast<float>(radius * sinTheta * std::sin(phi)),
          static_cast<float>(radius * cosTheta)};
}

void Random::ScriptForTests(std::vector<double> draws) {
  for (double d : draws)
    if (std::isnan(d)) throw ArgumentException("A scripted draw cannot be NaN.");
  auto& script = TheShared().script;
  script.insert(script.end(), draws.begin(), draws.end());
}

int Random::ScriptedDrawsLeft() { return static_cast<int>(TheShared().script.size()); }

void Random::ResetForTests() {
  TheShared().state = Seeded(kDefaultSeed);
  TheShared().script.clear();
}

}  // namespace engine

/*
 * Turns a stream of 32-bit draws into floats, ints and points. The float and int calls first try
 * the front of the script queue and fall back to NextBits when it is empty; the points are built
 * from UnitValue and so follow the same rule. Random holds no state and forwards to one
 * RandomStream. Results depend on how many draws came before, so changing the number or order of
 * draws in a method shifts later results and breaks existing scripts.
 */
#include "engine/math/random.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "engine/clr/exceptions.h"
#include "engine/math/mathf.h"

namespace engine {
namespace {

constexpr uint32_t kSeedMultiplier = 1812433253u;

// Built on first use, so a caller running during static initialisation still finds a seeded
// stream.
RandomStream& TheShared() {
  static RandomStream shared(Random::kDefaultSeed);
  return shared;
}

}  // namespace

// --- RandomStream --------------------------------------------------------------------------------------

void RandomStream::InitState(int seed) {
  // The + 1 in the next step keeps the state from being all zeros: seed 0 gives x = 0 but y = 1. A
  // queued script is left alone; Reset clears it too.
  state_.x = static_cast<uint32_t>(seed);
  state_.y = state_.x * kSeedMultiplier + 1u;
  state_.z = state_.y * kSeedMultiplier + 1u;
  state_.w = state_.z * kSeedMultiplier + 1u;
}

void RandomStream::set_state(State state) {
  if (state == State{}) throw ArgumentException("A random state of all zeros only ever draws zero.");
  state_ = state;
}

uint32_t RandomStream::NextBits() {
  State& s = state_;
  // The oldest word is mixed into the newest and the others move down one place. From x = 1 and
  // the rest 0, t is 2049 and the draw is 2049 ^ 8 = 2057.
  uint32_t t = s.x ^ (s.x << 11);
  s.x = s.y;
  s.y = s.z;
  s.z = s.w;
  s.w = s.w ^ (s.w >> 19) ^ t ^ (t >> 8);
  return s.w;
}

bool RandomStream::NextScripted(double& entry) {
  if (script_.empty()) return false;
  entry = script_.front();
  script_.pop_front();
  return true;
}

float RandomStream::UnitValue() {
  double entry;
  if (NextScripted(entry)) return Mathf::Clamp01(static_cast<float>(entry));
  // 23 bits convert to float exactly, so the largest masked draw divides to exactly 1.
  return static_cast<float>(NextBits() & 0x7FFFFFu) / 8388607.0f;
}

float RandomStream::value() { return UnitValue(); }

int RandomStream::Range(int a, int b) {
  double entry;
  if (NextScripted(entry)) {
    int wanted = CastToInt(entry);
    // Range(0, 3) with a scripted 7 gives 2, and Range(3, 0) with a scripted -5 gives 1.
    if (a < b) return Mathf::Clamp(wanted, a, b - 1);
    if (a > b) return Mathf::Clamp(wanted, b + 1, a);
    return a;
  }
  if (a == b) {
    // The draw is thrown away, but it moves the sequence on as a real range would.
    NextBits();
    return a;
  }
  // The span can reach 2^32 - 1, so it is worked in 64 bits; the result always lies between a and b.
  int64_t lo = a, hi = b;
  if (a < b) {
    uint32_t span = static_cast<uint32_t>(hi - lo);
    // For a = -2, b = 3 the span is 5, so a draw of 13 gives -2 + 3 = 1.
    return static_cast<int>(lo + static_cast<int64_t>(NextBits() % span));
  }
  uint32_t span = static_cast<uint32_t>(lo - hi);
  return static_cast<int>(lo - static_cast<int64_t>(NextBits() % span));
}

float RandomStream::Range(float a, float b) {
  float lo = Mathf::Min(a, b), hi = Mathf::Max(a, b);
  double entry;
  // A scripted entry is the result itself, not a fraction of the span. Past this line the script
  // is empty, so UnitValue below draws from the generator.
  if (NextScripted(entry)) return Mathf::Clamp(static_cast<float>(entry), lo, hi);
  // Rounding in a + (b - a) * t can step an ulp past an end; the clamp keeps both ends inclusive and no further.
  return Mathf::Clamp(a + (b - a) * UnitValue(), lo, hi);
}

Vector2 RandomStream::insideUnitCircle() {
  // Area grows with the square of the radius, so the root spreads points evenly: a draw of 0.25
  // gives radius 0.5, which encloses a quarter of the disc.
  double radius = std::sqrt(static_cast<double>(UnitValue()));
  double angle = static_cast<double>(UnitValue()) * 2.0 * std::numbers::pi;
  return {static_cast<float>(radius * std::cos(angle)), static_cast<float>(radius * std::sin(angle))};
}

Vector3 RandomStream::insideUnitSphere() {
  // An even draw of the cosine, not of the angle, keeps points from crowding at the poles. The
  // draws are cosine, turn, radius: a script of 0.5, 0, 1 gives (1, 0, 0).
  double cosTheta = static_cast<double>(UnitValue()) * 2.0 - 1.0;
  double phi = static_cast<double>(UnitValue()) * 2.0 * std::numbers::pi;
  // Volume grows with the cube of the radius, so a draw of 0.125 gives radius 0.5.
  double radius = std::cbrt(static_cast<double>(UnitValue()));
  double sinTheta = std::sqrt(std::max(0.0, 1.0 - cosTheta * cosTheta));
  return {static_cast<float>(radius * sinTheta * std::cos(phi)), static_cast<float>(radius * sinTheta * std::sin(phi)),
          static_cast<float>(radius * cosTheta)};
}

void RandomStream::ScriptForTests(std::vector<double> draws) {
  // Checked before anything is queued, so a rejected list leaves the script as it was.
  for (double d : draws)
    if (std::isnan(d)) throw ArgumentException("A scripted draw cannot be NaN.");
  script_.insert(script_.end(), draws.begin(), draws.end());
}

void RandomStream::Reset(int seed) {
  InitState(seed);
  script_.clear();
}

// --- Random: the shared stream -------------------------------------------------------------------------

void Random::InitState(int seed) { TheShared().InitState(seed); }
Random::State Random::state() { return TheShared().state(); }
void Random::set_state(State state) { TheShared().set_state(state); }
float Random::value() { return TheShared().value(); }
int Random::Range(int a, int b) { return TheShared().Range(a, b); }
float Random::Range(float a, float b) { return TheShared().Range(a, b); }
Vector2 Random::insideUnitCircle() { return TheShared().insideUnitCircle(); }
Vector3 Random::insideUnitSphere() { return TheShared().insideUnitSphere(); }
void Random::ScriptForTests(std::vector<double> draws) { TheShared().ScriptForTests(std::move(draws)); }
int Random::ScriptedDrawsLeft() { return TheShared().ScriptedDrawsLeft(); }
void Random::ResetForTests() { TheShared().Reset(kDefaultSeed); }

}  // namespace engine

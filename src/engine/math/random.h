#pragma once
// Random draws. RandomStream is one xorshift128 generator with its own state and test script; Random is the
// engine's shared one, reseeded by InitState. A system whose draws must never shift the shared sequence
// (decor that may or may not be placed) keeps a stream of its own.
// Tests fix the next draws with ScriptForTests rather than relying on seeds.
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"

namespace engine {

class RandomStream {
 public:
  struct State {
    uint32_t x = 0, y = 0, z = 0, w = 0;
    bool operator==(const State&) const = default;
  };

  explicit RandomStream(int seed = 0) { InitState(seed); }

  // x = seed, y = x * 1812433253 + 1, z and w likewise (uint32 arithmetic).
  void InitState(int seed);
  State state() const { return state_; }
  // An all-zero state would draw zeros for ever: ArgumentException.
  void set_state(State state);

  // Every call below takes exactly one draw per number it needs (Range(a, a) too), from the script while
  // entries are left, else from the generator.

  // In [0, 1], both ends reachable: the low 23 bits of a draw over 0x7FFFFF.
  float value();
  // [a, b) when a < b, a when a == b, (b, a] when a > b: the draw modulo the span, added to a (or taken from a).
  int Range(int a, int b);
  // Inclusive of both ends, either order: a + (b - a) * value().
  float Range(float a, float b);
  // Fixed numbers of draws (two and three), so scripts can steer them.
  Vector2 insideUnitCircle();
  Vector3 insideUnitSphere();

  // Queues entries (after any still left) that the next draws answer in turn: value() the entry as a float,
  // Range(int) the entry truncated to an int, Range(float) the entry; each clamped into the call's legal range,
  // so a script never yields an impossible result. Then the generator takes over again. A NaN entry throws
  // ArgumentException.
  void ScriptForTests(std::vector<double> draws);
  int ScriptedDrawsLeft() const { return static_cast<int>(script_.size()); }
  // The seed's state, no script.
  void Reset(int seed);

 private:
  uint32_t NextBits();
  bool NextScripted(double& entry);
  float UnitValue();

  State state_;
  std::deque<double> script_;
};

class Random {
 public:
  using State = RandomStream::State;

  // The state at process start and after ResetForTests is InitState(kDefaultSeed).
  static constexpr int kDefaultSeed = 0;

  // The shared stream's operations (see RandomStream).
  static void InitState(int seed);
  static State state();
  static void set_state(State state);
  static float value();
  static int Range(int a, int b);
  static float Range(float a, float b);
  static Vector2 insideUnitCircle();
  static Vector3 insideUnitSphere();
  static void ScriptForTests(std::vector<double> draws);
  static int ScriptedDrawsLeft();
  // Default state, no script.
  static void ResetForTests();
};

}  // namespace engine

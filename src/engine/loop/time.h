#pragma once
// The engine's clocks. Scaled time drives play; unscaled real time drives swipes, countdowns and blends.

namespace engine {

struct ClockState {
  double time = 0;             // scaled seconds since start
  double unscaledTime = 0;     // unscaled frame-time seconds since start
  double realtime = 0;         // real seconds since start, unclamped
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  float maximumDeltaTime = 1.0f / 3.0f;
  int frameCount = 0;
};

class Time {
 public:
  static float time();
  static double timeAsDouble();
  static float deltaTime();
  static float unscaledDeltaTime();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static float timeScale();
  // Clamped to [0, 100]; an out-of-range value is logged, as the engine does.
  static void set_timeScale(float scale);
  static float maximumDeltaTime();
  static void set_maximumDeltaTime(float seconds);
  static int frameCount();
};

}  // namespace engine

/*
 * Static accessors that read and write the clock state of the current engine, fetched anew on each
 * call, so no time value is kept here.
 */
#include "engine/loop/time.h"

#include <string>

#include "engine/clr/log.h"
#include "engine/loop/engine.h"

namespace engine {
namespace {
ClockState& Clock() { return Engine::Current().clock(); }
}  // namespace

float Time::time() { return static_cast<float>(Clock().time); }
double Time::timeAsDouble() { return Clock().time; }
float Time::deltaTime() { return Clock().deltaTime; }
float Time::unscaledDeltaTime() { return Clock().unscaledDeltaTime; }
float Time::unscaledTime() { return static_cast<float>(Clock().unscaledTime); }
float Time::realtimeSinceStartup() { return static_cast<float>(Clock().realtime); }
float Time::timeScale() { return Clock().timeScale; }

void Time::set_timeScale(float scale) {
  // Written as a negation so that NaN, which fails both comparisons, is caught too. NaN and -1
  // then become 0, while 250 becomes 100.
  if (!(scale >= 0.0f && scale <= 100.0f)) {
    Debug::LogError("Time.timeScale is out of range: " + std::to_string(scale) + "; it must lie in [0, 100]");
    scale = scale > 100.0f ? 100.0f : 0.0f;
  }
  Clock().timeScale = scale;
}

float Time::maximumDeltaTime() { return Clock().maximumDeltaTime; }
void Time::set_maximumDeltaTime(float seconds) { Clock().maximumDeltaTime = seconds; }
int Time::frameCount() { return Clock().frameCount; }

}  // namespace engine

#include "core/util/countdown_timer.h"

#include "engine/clr/log.h"
#include "engine/loop/time.h"

using engine::Time;

void CountdownTimer::Setup(int timerMode, std::function<void()> callback, float seconds) {
  duration = seconds;
  remaining = seconds;
  mode = timerMode;
  onFinished = std::move(callback);
  running = false;
}

void CountdownTimer::Start() {
  // The engine marks a component started just before it delivers the start-up message, so the first call
  // that finds it started is that message.
  if (started() && !startMessageSeen_) {
    startMessageSeen_ = true;
    return;
  }
  running = true;
  lastRealTime = Time::realtimeSinceStartup();
}

void CountdownTimer::Stop() { running = false; }

void CountdownTimer::Update() {
  if (!running) return;
  if (mode == ScaledMode) {
    remaining -= Time::deltaTime();
  } else {
    const float now = Time::realtimeSinceStartup();
    lastRealTimeSeen = now;
    remaining -= now - lastRealTime;
    lastRealTime = now;
  }
  if (remaining > 0.0f) return;
  running = false;
  if (!onFinished) {
    engine::Debug::LogError("CountdownTimer: '" + gameObject()->name() + "' finished with no callback");
    return;
  }
  onFinished();
}

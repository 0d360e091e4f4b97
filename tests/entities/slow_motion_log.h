#pragma once
// The slow-motion requests play makes of the screens, counted with the last one's scale and duration, and
// passed on to the time-scale controller.
#include "entities/effects/screen_hooks.h"

struct SlowMotionLog {
  int requests = 0;
  float scale = 1.0f;
  float duration = 0.0f;

  // After the ui room filled in the hooks; the log must outlive the test's frames.
  void Attach() {
    auto forward = ScreenHooks::slowMotion;
    ScreenHooks::slowMotion = [this, forward](float s, float d) {
      ++requests;
      scale = s;
      duration = d;
      if (forward) forward(s, d);
    };
  }
};

/*
 * Keeps one screen state, read through the getters and replaced as a whole by SetResolution.
 */
#include "engine/render/screen.h"

#include <string>

#include "engine/clr/exceptions.h"
#include "engine/loop/engine.h"

namespace engine {
namespace {

struct ScreenState {
  int width = Screen::kDefaultWidth;
  int height = Screen::kDefaultHeight;
  bool fullScreen = true;
};

ScreenState& State() {
  static ScreenState state;
  return state;
}

}  // namespace

int Screen::width() { return State().width; }
int Screen::height() { return State().height; }
bool Screen::fullScreen() { return State().fullScreen; }

void Screen::SetResolution(int width, int height, bool fullscreen) {
  // Checked before anything changes, so a refused size leaves the old state in place.
  if (width < 1 || height < 1)
    throw ArgumentOutOfRangeException("Screen.SetResolution: " + std::to_string(width) + "x" +
                                      std::to_string(height) + " is not a screen size");
  // Assigning a fresh ScreenState brings back the member defaults, 640x1136 and full screen.
  Engine::AddResetHook("engine.Screen", [] { State() = ScreenState{}; });
  State() = ScreenState{width, height, fullscreen};
}

}  // namespace engine

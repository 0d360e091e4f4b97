#pragma once
// Runs what the front end's keys ask of the game (a menu click, the pause) in the next frame's input
// phase, where the event system's own clicks happen, inside the engine's guard.
#include <functional>

namespace app {

// Needs a running engine; the call is dropped with the engine.
void RunInInputPhase(std::function<void()> action);

}  // namespace app

#pragma once
// The failure of a menu button whose target component the scene does not hold (the level list view, the
// share sheet, the leaderboard screen, the rewarded video): the engine's null-reference error, which the
// guard around every click logs, as a missing component gives.
#include <string>

#include "engine/clr/exceptions.h"

namespace MenuTargets {
[[noreturn]] inline void Missing(const std::string& component, const std::string& caller) {
  throw engine::NullReferenceException(caller + ": no " + component + " in the scene");
}
}  // namespace MenuTargets

#pragma once
// The game's three scenes. The launch scene is the first of the build; the other two are loaded by name.
#include <string>

namespace SceneNames {
inline const std::string Launch = "launch";
inline const std::string Menu = "menu";
inline const std::string Game = "game";
}  // namespace SceneNames

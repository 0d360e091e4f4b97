#pragma once
// Tag texts the game compares against; every trigger zone reacts only to the player's tag.
#include <string>

namespace Tags {
inline const std::string Player = "Player";
}  // namespace Tags

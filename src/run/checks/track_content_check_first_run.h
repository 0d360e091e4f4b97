#pragma once
// The part of the track content check that reads the first-run level of the game scene: no run is
// started there, so a floor tile whose effect ends on run score would never end.
#include <string>
#include <vector>

#include "engine/scene/content_error.h"
#include "engine/scene/content_library.h"

namespace track_check {

inline const std::string GameSceneFile = "scenes/game.scene.json";
inline const std::string FirstRunRootName = "FirstRun";

// An issue for every step trigger under the game scene's first-run root, placed there or in a prefab
// placed there.
void CheckFirstRunTiles(const std::string& dir, engine::ContentLibrary& library, std::vector<engine::ContentIssue>& issues);

}  // namespace track_check

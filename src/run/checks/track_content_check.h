#pragma once
// The game's own check of the authored track content, run by the content check after the generic one:
// the level definition and its chunks (readable patterns, tiers, resource paths that name the prefab,
// seams that match their profiles, a candidate for every profile transition the chooser can reach in
// every tier, the four special chunks), every resource a chunk build or the endless spawn can load, the
// level catalogue (set ids, levels with a descriptor, a non-empty chunk list and a guard), the guards'
// patrols (every waypoint reached by the guard's path finding, or landed on by a path follower's warp; a
// restricted guard's patrol needing a cell of code 2; a lookout's head and target), the start gates (one opening the
// endless track and every level, none the player can walk around) and the pickups (none on a cell the
// player cannot enter), the tap-target pickers of the chunks and the player prefabs (each with markers), and
// no floor tile in the first-run level.
#include <string>
#include <vector>

#include "engine/scene/content_error.h"

class TrackContentCheck {
 public:
  // Where the track looks for its authored assets.
  static inline const std::string DefinitionPath = "Levels/definition";
  static inline const std::string CatalogPath = "Levels/catalog";
  // The track prefab the play scenes place; its scene chunks come before the endless chunks or the level.
  static inline const std::string TrackPath = "Systems/Track";

  // Every issue found in the content folder `dir`; empty when the track content is sound. Uses the running
  // engine, or a scratch one when none runs; builds its own never-awoken copies and destroys them.
  static std::vector<engine::ContentIssue> Run(const std::string& dir);
};

#pragma once
// The part of the track content check that reads the tap-target pickers: a picker with no marker cell to
// show, or without the child that holds its markers, could never offer a cell.
#include <string>
#include <vector>

#include "engine/object/game_object.h"
#include "engine/scene/content_error.h"
#include "run/checks/track_content_check_actors.h"

namespace track_check {

// The prefabs the players' pickers come with, checked beside the chunks.
inline const std::vector<std::string> PlayerPrefabs = {"Player/Player", "Player/Clone"};

// An issue for every picker under `root` (inactive ones too) whose marker list is empty or names a
// missing marker, and for every picker without its markers child.
void CheckPickers(const engine::Ref<engine::GameObject>& root, const ChunkSite& site,
                  std::vector<engine::ContentIssue>& issues);

}  // namespace track_check

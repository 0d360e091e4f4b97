#pragma once
// Builds a mission of a given kind at a difficulty level 0 to 10: the level's target and reward factors
// scale the kind's base target and coin reward.
#include <array>

#include "engine/clr/collections.h"
#include "progression/missions/mission.h"

class MissionFactory {
 public:
  struct DifficultyPair {
    float target;
    float reward;
  };
  static const std::array<DifficultyPair, 11> DifficultyTable;

  // None (with an error line) for kind 21 and numbers outside the kinds; a level outside 0 to 10 is
  // logged and uses the nearest end of the table. The caller sets the period.
  static engine::Ptr<Mission> Create(int kind, int level);
  static engine::Ptr<Mission> Create(int kind) { return Create(kind, 0); }
};

#pragma once
// The path follower: it blinks straight from waypoint to waypoint, never walking the cells between, and its
// detection zone rests while it warps.
#include "engine/object/reflect.h"
#include "entities/guards/enemy_character.h"

class PathFollowerEnemy : public EnemyCharacter {
  ENGINE_OBJECT(PathFollowerEnemy, EnemyCharacter)

 public:
  // One node on the goal cell: no search, no walkability test.
  using CharacterBase::FindPath;
  Path FindPath(int x, int y, int z) override;
  void FollowPath() override;
  // As the plain guard's, but a command's wait is its waitTime, not scaled by the duration factor.
  void OnPathEnd() override;

  static void Describe(engine::TypeBuilder<PathFollowerEnemy>& /*t*/) {}

 private:
  void PathStep();
};

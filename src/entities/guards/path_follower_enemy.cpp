#include "entities/guards/path_follower_enemy.h"

#include "engine/object/transform.h"
#include "entities/character/path_node.h"
#include "entities/player/player_character.h"
#include "world/track/track_manager.h"

using engine::Vector3;

CharacterBase::Path PathFollowerEnemy::FindPath(int x, int y, int z) {
  auto route = engine::MakePlain<PathNode::List>();
  route->Add(engine::MakePlain<PathNode>(nullptr, x, y, z, nullptr));
  return route;
}

void PathFollowerEnemy::FollowPath() {
  RunPathStep([this] { PathStep(); });
}

void PathFollowerEnemy::PathStep() {
  if (guardState == StateDefeated) return;
  const float row = transform()->position().z * InverseCellSize.z;
  if (row <= PlayerCharacter::CurrentCell().z + static_cast<float>(TrackManager::LookAhead)) {
    if (!path || path->Empty()) {
      // The zone rests from the first warp until the route is used up; an arrival that warps on to the
      // next waypoint rests it again.
      SetZoneUpdatesSuspended(false);
      OnPathEnd();
      return;
    }
    Path walking = path;
    engine::Ptr<PathNode> node = (*walking)[0];
    const Vector3 offset = Vector3(static_cast<float>(node->x), static_cast<float>(node->y), static_cast<float>(node->z)) -
                           UpdateCell();
    // Its own cell needs no warp, whatever the waypoint's height.
    if (offset.x != 0.0f || offset.z != 0.0f) {
      SetZoneUpdatesSuspended(true);
      WarpOut(offset);
    }
    walking->Remove(node);
  }
  Invoke("FollowPath", actionInterval * DurationFactor());
}

void PathFollowerEnemy::OnPathEnd() {
  if (guardState == StateDefeated) return;
  ArriveAtWaypoint(1.0f);
}

// The route search of CharacterBase over the grid's four-neighbour cells, with the character's own tile
// and climb tests, and the walk along a found route one cell per action interval.
//
// Each node carries the vertical cell of its own ground (the cell a character standing there is in, as
// UpdateCell would give it), so a goal one level down or up compares equal to the node that reaches it.
// The climb test still compares every cell's ground with the character's present height.
#include "engine/clr/log.h"
#include "engine/math/mathf.h"
#include "engine/object/transform.h"
#include "entities/character/character_base.h"
#include "entities/character/path_node.h"
#include "entities/player/player_character.h"
#include "world/track/track_manager.h"

using engine::CastToInt;
using engine::MakePlain;
using engine::Ptr;
using engine::Vector3;

namespace {

// A neighbour whose total cost is above this is never opened: with the start counted as one step, a
// straight route reaches at most 29 cells.
constexpr int kCostBound = 300;
constexpr int kStepCost = 10;
// Neighbour order decides between equal routes.
constexpr int kNeighbours[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

int FirstEqual(const PathNode::List& list, const Ptr<PathNode>& node) {
  for (int i = 0; i < list.Count(); ++i)
    if (list[i]->Equals(node)) return i;
  return -1;
}

int LastEqual(const PathNode::List& list, const Ptr<PathNode>& node) {
  for (int i = list.Count() - 1; i >= 0; --i)
    if (list[i]->Equals(node)) return i;
  return -1;
}

// Ties go to the node added first.
int Cheapest(const PathNode::List& open) {
  int best = 0;
  for (int i = 1; i < open.Count(); ++i)
    if (open[i]->totalCost < open[best]->totalCost) best = i;
  return best;
}

int GroundLevel(float height) { return GridEntity::RoundToCell(height, GridEntity::InverseCellSize.y); }

}  // namespace

CharacterBase::Path CharacterBase::FindPath(int x, int y, int z) {
  engine::Ref<TrackManager> track = TrackManager::Instance();
  if (track == nullptr) {
    engine::Debug::LogError(gameObject()->name() + " has no track to find a path on");
    return nullptr;
  }
  PathNode::List open;
  PathNode::List closed;
  auto goal = MakePlain<PathNode>(nullptr, x, y, z, nullptr);
  const Vector3 cell = UpdateCell();
  open.Add(MakePlain<PathNode>(nullptr, CastToInt(cell.x), CastToInt(cell.y), CastToInt(cell.z), goal));

  while (!open.Empty()) {
    const int index = Cheapest(open);
    Ptr<PathNode> current = open[index];
    closed.Add(current);
    open.RemoveAt(index);
    if (current->Equals(goal)) return current->PathFromStart();

    for (const auto& step : kNeighbours) {
      const int nx = current->x + step[0];
      const int nz = current->z + step[1];
      if (!IsWalkable(track->GetCellCode(nx, current->y, nz))) continue;
      const float ground = track->GetHeight(nx, current->y, nz);
      if (!CanClimbTo(ground)) continue;
      auto next = MakePlain<PathNode>(current, nx, GroundLevel(ground), nz, current->goal);
      if (FirstEqual(closed, next) >= 0) continue;
      if (next->totalCost > kCostBound) continue;
      if (const int known = LastEqual(open, next); known >= 0) {
        Ptr<PathNode> node = open[known];
        if (node->costFromStart > next->costFromStart) {
          node->parent = current;
          node->costFromStart = current->costFromStart + kStepCost;
          node->totalCost = node->estimate + node->costFromStart;
        }
      } else {
        open.Add(next);
      }
    }
  }
  engine::Debug::LogError(gameObject()->name() + " found no path to its goal within reach");
  return nullptr;
}

CharacterBase::Path CharacterBase::FindPath(Vector3 cell) {
  return FindPath(CastToInt(cell.x), CastToInt(cell.y), CastToInt(cell.z));
}

void CharacterBase::GoToPathTarget() {
  path = FindPath(pathTarget);
  FollowPath();
}

void CharacterBase::FollowPath() {
  const float row = transform()->position().z * InverseCellSize.z;
  // Far ahead of the player the walk waits, keeping its path, until the player comes within range.
  if (row <= PlayerCharacter::CurrentCell().z + static_cast<float>(TrackManager::LookAhead)) {
    if (!path || path->Empty()) {
      OnPathEnd();
      return;
    }
    // The step may plan a new path; the node is taken out of the list it came from.
    Path walking = path;
    Ptr<PathNode> node = (*walking)[0];
    const Vector3 cell = UpdateCell();
    Move(Vector3(static_cast<float>(node->x - CastToInt(cell.x)), static_cast<float>(node->y - CastToInt(cell.y)),
                 static_cast<float>(node->z - CastToInt(cell.z))));
    walking->Remove(node);
  }
  Invoke("FollowPath", actionInterval * DurationFactor());
}

void CharacterBase::OnPathEnd() { engine::Debug::LogWarning("CharacterBase: the path ended with nothing to do next"); }

/*
 * Works out a route node's costs as it is built, and recovers the route by following the parent
 * links. The costs are not recomputed later, so code that gives a node a new parent must also set
 * costFromStart and totalCost.
 */
#include "entities/character/path_node.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "engine/clr/log.h"

namespace {
constexpr int kStepCost = 10;
const char* const kSeparator = ",";
const char* const kLogPrefix = "Path node: ";
}  // namespace

PathNode::PathNode(engine::Ptr<PathNode> parent_, int x_, int y_, int z_, engine::Ptr<PathNode> goal_)
    : parent(std::move(parent_)), x(x_), y(y_), z(z_), goal(std::move(goal_)) {
  // A start whose goal is 3 cells off in x and 2 in z totals 10 + 50 = 60.
  costFromStart = parent ? parent->costFromStart + kStepCost : kStepCost;
  estimate = goal ? Heuristic(*goal) : 0;
  totalCost = costFromStart + estimate;
}

int PathNode::Heuristic(const PathNode& other) const {
  return (std::abs(x - other.x) + std::abs(z - other.z)) * kStepCost;
}

bool PathNode::Equals(const engine::Ptr<PathNode>& other) const {
  return other && other->x == x && other->y == y && other->z == z;
}

engine::Ptr<PathNode::List> PathNode::PathFromStart() {
  auto path = engine::MakePlain<List>();
  // The walk runs from this node back to the start, hence the reversal below.
  for (engine::Ptr<PathNode> node(shared_from_this()); node; node = node->parent) path->Add(node);
  std::reverse(path->Items().begin(), path->Items().end());
  return path;
}

std::string PathNode::ToString() const {
  return std::to_string(x) + kSeparator + std::to_string(y) + kSeparator + std::to_string(z);
}

void PathNode::LogPath() {
  for (const auto& node : *PathFromStart()) engine::Debug::Log(kLogPrefix + node->ToString());
}

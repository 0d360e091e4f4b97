#pragma once
// One cell of a route search: the cell, the node it was reached from, and its costs toward the search's
// goal. Every step costs 10 and the start counts as one step; the estimate is the Manhattan distance in x
// and z times 10 (height never counts toward the cost).
#include <memory>
#include <string>

#include "engine/clr/collections.h"

class PathNode : public std::enable_shared_from_this<PathNode> {
 public:
  using List = engine::List<engine::Ptr<PathNode>>;

  // A plain object: create it with engine::MakePlain, so PathFromStart can hand out the node itself.
  PathNode(engine::Ptr<PathNode> parent, int x, int y, int z, engine::Ptr<PathNode> goal);

  // None for the start and for the goal.
  engine::Ptr<PathNode> parent;
  int x = 0;
  int y = 0;
  int z = 0;
  int totalCost = 0;
  int costFromStart = 0;
  int estimate = 0;
  // None for the goal itself.
  engine::Ptr<PathNode> goal;

  // The estimate from this node toward another.
  int Heuristic(const PathNode& other) const;
  // The same cell; false for none.
  bool Equals(const engine::Ptr<PathNode>& other) const;
  // The chain of parents from the first ancestor down to this node: the start first, this node last.
  engine::Ptr<List> PathFromStart();
  std::string ToString() const;
  // One log line per node of PathFromStart.
  void LogPath();
};

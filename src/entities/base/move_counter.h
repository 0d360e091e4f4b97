#pragma once
// Runs a callback after a number of moves of the current player (cell moves starting and warps landing).
// Create it with engine::MakePlain: it hangs a weak reference to itself on the player's move event.
#include <functional>
#include <memory>

#include "engine/math/vector3.h"

class MoveCounter : public std::enable_shared_from_this<MoveCounter> {
 public:
  int remaining = 0;
  std::function<void()> callback;

  // A given callback replaces the stored one. 0 and 1 both fire on the first move.
  void Start(int count, std::function<void()> newCallback);
  void OnMoved(engine::Vector3 target, float duration);
  // On the last move: the callback, then the counter leaves whoever is the current player by then.
  void CountDown();
};

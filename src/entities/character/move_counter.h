#pragma once
// Runs a callback after a number of moves of the current player (cell moves starting and warps landing).
// Create it with engine::MakePlain: it hangs a weak reference to itself on the player's move event.
#include <functional>
#include <memory>

#include "engine/math/vector3.h"
#include "engine/object/ref.h"

class CharacterBase;

class MoveCounter : public std::enable_shared_from_this<MoveCounter> {
 public:
  int remaining = 0;
  std::function<void()> callback;

  // A given callback replaces the stored one. 0 and 1 both fire on the first move. A restart replaces
  // the count under way and listens to the player that is current now.
  void Start(int count, std::function<void()> newCallback);
  void OnMoved(engine::Vector3 target, float duration);
  // On the last move the counter leaves the character it was started on, then runs the callback.
  void CountDown();

 private:
  void StopListening();

  // The character whose moves are being counted; an effect is undone on the character it was applied to.
  engine::Ref<CharacterBase> counted_;
};

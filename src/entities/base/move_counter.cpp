/*
 * Listens to the current player's moves, lowers the count on each one and, when it runs out, calls
 * back before unsubscribing.
 */
#include "entities/base/move_counter.h"

#include "engine/clr/collections.h"
#include "entities/player/player_character.h"

void MoveCounter::Start(int count, std::function<void()> newCallback) {
  if (newCallback) callback = std::move(newCallback);
  remaining = count;
  // A current player must already exist, and this counter must be owned by a shared_ptr.
  PlayerCharacter::Current()->Moved.Add(engine::Ptr<MoveCounter>(shared_from_this()), &MoveCounter::OnMoved);
}

void MoveCounter::OnMoved(engine::Vector3 /*target*/, float /*duration*/) { CountDown(); }

void MoveCounter::CountDown() {
  const int before = remaining;
  --remaining;
  // Tests the count before the decrement: starting from 3, the moves see 3, 2 and 1, and the third
  // one fires.
  if (before > 1) return;
  // Kept alive through the callback, which may drop the last owner.
  std::shared_ptr<MoveCounter> self = shared_from_this();
  if (callback) callback();
  if (auto player = PlayerCharacter::Current(); player != nullptr)
    player->Moved.Remove(engine::Ptr<MoveCounter>(self), &MoveCounter::OnMoved);
}

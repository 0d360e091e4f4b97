#include "entities/character/move_counter.h"

#include "engine/clr/collections.h"
#include "entities/player/player_character.h"

void MoveCounter::Start(int count, std::function<void()> newCallback) {
  if (newCallback) callback = std::move(newCallback);
  remaining = count;
  StopListening();
  engine::Ref<PlayerCharacter> player = PlayerCharacter::Current();
  if (player == nullptr) return;
  counted_ = player;
  player->Moved.Add(engine::Ptr<MoveCounter>(shared_from_this()), &MoveCounter::OnMoved);
}

void MoveCounter::OnMoved(engine::Vector3 /*target*/, float /*duration*/) { CountDown(); }

void MoveCounter::CountDown() {
  const int before = remaining;
  --remaining;
  if (before > 1) return;
  // Kept alive through the callback, which may drop the last owner. Leaving first lets the callback start
  // the count again.
  std::shared_ptr<MoveCounter> self = shared_from_this();
  StopListening();
  if (callback) callback();
}

void MoveCounter::StopListening() {
  if (counted_ != nullptr) counted_->Moved.Remove(engine::Ptr<MoveCounter>(shared_from_this()), &MoveCounter::OnMoved);
  counted_ = engine::Ref<CharacterBase>();
}

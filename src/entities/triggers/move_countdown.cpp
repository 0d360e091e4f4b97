#include "entities/triggers/move_countdown.h"

#include "core/session/run_session.h"
#include "engine/clr/collections.h"
#include "entities/player/player_character.h"

namespace {

// Without a run there is no score to wait for: it stays at 0.
int RunScore() {
  engine::Ref<RunSession> session = RunSession::Instance();
  return session != nullptr ? session->Score() : 0;
}

}  // namespace

void MoveCountdown::Start(int newCount, std::function<void()> newCallback) {
  StopListening();
  if (newCallback) callback = std::move(newCallback);
  count = newCount;
  startScore = RunScore();
  counting_ = true;
  PlayerCharacter::AddCurrentChangedHandler(engine::Ptr<MoveCountdown>(shared_from_this()),
                                            &MoveCountdown::OnCurrentChanged);
  CountOn(PlayerCharacter::Current());
}

void MoveCountdown::CountOn(const engine::Ref<CharacterBase>& character) {
  if (counted_ != nullptr)
    counted_->Moved.Remove(engine::Ptr<MoveCountdown>(shared_from_this()), &MoveCountdown::OnMoved);
  counted_ = character;
  if (counted_ != nullptr)
    counted_->Moved.Add(engine::Ptr<MoveCountdown>(shared_from_this()), &MoveCountdown::OnMoved);
}

void MoveCountdown::OnMoved(engine::Vector3 /*target*/, float /*duration*/) { Check(); }

// A character that is still in play keeps its count, even while another is current (the player waiting
// for its clone); only one that has gone hands the count on.
void MoveCountdown::OnCurrentChanged() {
  if (!counting_ || (counted_ != nullptr && !counted_->IsDestroyPending())) return;
  engine::Ref<PlayerCharacter> current = PlayerCharacter::Current();
  if (current != nullptr) CountOn(current);
}

// Started at 40 with a count of 5, a score of 42 leaves 3. When counting on moves, a pickup can
// carry the score past the mark before the next check, and the result is then negative.
int MoveCountdown::PointsLeft() const { return counting_ ? startScore + count - RunScore() : 0; }

void MoveCountdown::Check() {
  if (!counting_ || RunScore() < startScore + count) return;
  // Kept alive through the callback, which may drop the last owner; done before it, so it can start again.
  std::shared_ptr<MoveCountdown> self = shared_from_this();
  StopListening();
  if (callback) callback();
}

void MoveCountdown::StopListening() {
  if (counting_)
    PlayerCharacter::RemoveCurrentChangedHandler(engine::Ptr<MoveCountdown>(shared_from_this()),
                                                 &MoveCountdown::OnCurrentChanged);
  counting_ = false;
  CountOn(engine::Ref<CharacterBase>());
}

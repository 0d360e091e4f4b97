/*
 * Measures progress against a mark taken from the run score at the start, rather than adding up
 * points as they arrive. Both ways of starting go through Begin, which drops the earlier listener,
 * and then hook one event. Either handler ends in Check, which stops listening and runs the
 * callback once the mark is reached.
 */
#include "entities/triggers/move_countdown.h"

#include "core/events/event_bus.h"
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
  Begin(newCount, std::move(newCallback));
  engine::Ref<PlayerCharacter> player = PlayerCharacter::Current();
  if (player == nullptr) return;
  counted_ = player;
  player->Moved.Add(engine::Ptr<MoveCountdown>(shared_from_this()), &MoveCountdown::OnMoved);
}

void MoveCountdown::StartOnScore(int newCount, std::function<void()> newCallback) {
  Begin(newCount, std::move(newCallback));
  onScore_ = true;
  EventBus::Instance()->AddListener(
      GameEventId::ScoreAdded,
      GameEventCallback::Bind(engine::Ptr<MoveCountdown>(shared_from_this()), &MoveCountdown::OnScoreAdded));
}

// StopListening comes first because it clears `counting_` and forgets the old source; run later,
// it would undo the new count.
void MoveCountdown::Begin(int newCount, std::function<void()> newCallback) {
  StopListening();
  if (newCallback) callback = std::move(newCallback);
  count = newCount;
  startScore = RunScore();
  counting_ = true;
}

void MoveCountdown::OnMoved(engine::Vector3 /*target*/, float /*duration*/) { Check(); }

void MoveCountdown::OnScoreAdded(GameEvent& /*event*/) { Check(); }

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
  counting_ = false;
  if (counted_ != nullptr) counted_->Moved.Remove(engine::Ptr<MoveCountdown>(shared_from_this()), &MoveCountdown::OnMoved);
  // Forgotten here, so a second call has no handler left to remove.
  counted_ = engine::Ref<CharacterBase>();
  if (onScore_) {
    if (engine::Ref<EventBus> bus = EventBus::Instance(); bus != nullptr)
      bus->RemoveListener(GameEventId::ScoreAdded,
                          GameEventCallback::Bind(engine::Ptr<MoveCountdown>(shared_from_this()),
                                                  &MoveCountdown::OnScoreAdded));
    onScore_ = false;
  }
}

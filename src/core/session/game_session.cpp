/*
 * Keeps a run's score and its end, reporting to the event bus, and passes coins on to the saved
 * progress.
 */
#include "core/session/game_session.h"

#include "core/events/event_bus.h"
#include "core/progress/player_progress.h"

void GameSession::Awake() { instance_ = engine::Ref<GameSession>(this); }

void GameSession::StartRun() {
  // The score and the flag are set before the event, so a RunStarted handler can already add
  // score.
  total_ = 0;
  running_ = true;
  EventBus::Instance()->Raise(GameEventId::RunStarted);
}

void GameSession::AddScore(int amount) {
  // Outside a run the total stays as it is, but the event still goes out with the requested
  // amount.
  if (running_) total_ += amount;
  auto table = engine::MakePlain<ParamTable>();
  table->Set(EventKeys::Amount, amount);
  table->Set(EventKeys::Total, total_);
  EventBus::Instance()->Raise(GameEventId::ScoreAdded, table);
}

void GameSession::AddCoins(int amount, bool /*withEffect*/) { PlayerProgress::Instance()->AddCoins(amount); }

void GameSession::LevelComplete() {
  // A level that is already over raises no second RunHalted.
  if (isOver) return;
  EventBus::Instance()->Raise(GameEventId::RunHalted);
  isOver = true;
  running_ = false;
}

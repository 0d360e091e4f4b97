/*
 * Reads and writes an event's named parameters, creating the table on first use, even for a
 * lookup. A table given to the constructor is shared, so SetParam changes the caller's table as
 * well.
 */
#include "core/events/game_event.h"

void GameEvent::EnsureParams() {
  if (!params_) params_ = engine::MakePlain<ParamTable>();
}

GameEvent& GameEvent::SetParam(const std::string& key, engine::Boxed value) {
  EnsureParams();
  params_->Set(key, std::move(value));
  return *this;
}

bool GameEvent::HasParam(const std::string& key) {
  EnsureParams();
  return params_->ContainsKey(key);
}

engine::Boxed GameEvent::GetValue(const std::string& key) {
  if (!HasParam(key)) return engine::Boxed();
  return *params_->Find(key);
}

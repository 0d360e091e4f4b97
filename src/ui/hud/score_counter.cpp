/*
 * Shows the session's score, or 0 without a session or its stats, and switches its object off in
 * level mode once the base has subscribed.
 */
#include "ui/hud/score_counter.h"

#include "core/session/run_session.h"
#include "world/track/track_manager.h"

void ScoreCounter::Start() {
  HudCounter::Start();
  if (engine::Ref<TrackManager> track = TrackManager::Instance(); track != nullptr && track->IsLevelMode)
    gameObject()->SetActive(false);
}

int ScoreCounter::CurrentValue() const {
  engine::Ref<RunSession> session = RunSession::Instance();
  return session != nullptr && session->Stats() != nullptr ? session->Score() : 0;
}

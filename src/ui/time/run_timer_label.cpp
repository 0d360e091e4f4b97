/*
 * Writes the current run's duration into a text every frame, and switches its whole object off at
 * the start unless a track in level mode exists.
 */
#include "ui/time/run_timer_label.h"

#include "core/session/run_session.h"
#include "ui/time/time_format.h"
#include "world/track/track_manager.h"

void RunTimerLabel::Awake() { label = GetComponent<engine::Text>(); }

void RunTimerLabel::Start() {
  engine::Ref<TrackManager> track = TrackManager::Instance();
  if (track == nullptr || !track->IsLevelMode) gameObject()->SetActive(false);
}

void RunTimerLabel::Update() {
  engine::Ref<RunSession> session = RunSession::Instance();
  if (session == nullptr) return;
  // With no statistics the label keeps its last text.
  if (engine::Ptr<RunStatistics> stats = session->Stats(); stats != nullptr)
    label->text = TimeFormat::Format(stats->Duration());
}

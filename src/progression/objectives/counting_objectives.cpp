/*
 * Counts one for each event the kind accepts and completes on reaching the target.
 */
#include "progression/objectives/counting_objectives.h"

#include "core/events/typed_events.h"

void CountObjective::OnCounted(GameEvent& event) {
  if (!Counts(event)) return;
  count += 1;
  if (count >= target) Complete();
}

bool Event35Objective::Counts(GameEvent& event) { return !event.GetValue(EventKeys::Subject).IsNull(); }

bool MoveObjective::Counts(GameEvent& event) {
  return event.GetParam<engine::Vector3>(EventKeys::Position).z > 0.0f;
}

void MoveScoreObjective::Subscribe() {
  CountObjective::Subscribe();
  // A score event clears the count, so only moves since the last score add up.
  Listen(GameEventId::ScoreAdded, &MoveScoreObjective::OnResetEvent);
}

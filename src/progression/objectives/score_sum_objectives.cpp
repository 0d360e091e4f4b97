/*
 * Adds up score amounts between resets, registering the two handlers in the order the kind chose.
 */
#include "progression/objectives/score_sum_objectives.h"

void ScoreSumObjective::Subscribe() {
  if (order_ == Order::ResetFirst) Listen(resetEvent_, &ScoreSumObjective::OnResetEvent);
  Listen(GameEventId::ScoreAdded, &ScoreSumObjective::OnScoreAdded);
  if (order_ == Order::ScoreFirst) Listen(resetEvent_, &ScoreSumObjective::OnResetEvent);
}

void ScoreSumObjective::OnScoreAdded(GameEvent& event) {
  count += event.GetParam<int>(EventKeys::Amount);
  // Strictly greater: with a target of 50, a sum of 50 waits and 51 completes.
  if (count > target) Complete();
}

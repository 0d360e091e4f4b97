/*
 * Stamps each heard event with real time and passes it to Hit, which does the counting.
 */
#include "progression/objectives/window_objectives.h"

#include "engine/loop/time.h"

void ScoreBurstObjective::OnScoreAdded(GameEvent& event) {
  Hit({engine::Time::realtimeSinceStartup(), event.GetParam<int>(EventKeys::Amount)});
}

void WindowCountObjective::OnHeard(GameEvent& /*event*/) { Hit(engine::Time::realtimeSinceStartup()); }

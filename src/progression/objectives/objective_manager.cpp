/*
 * Owns the list of running objectives and announces their completions. The objectives subscribe
 * themselves when made, and each calls back into OnObjectiveCompleted through the singleton when
 * its target is met.
 */
#include "progression/objectives/objective_manager.h"

#include "core/events/event_bus.h"
#include "engine/clr/log.h"
#include "progression/objectives/counting_objectives.h"
#include "progression/objectives/score_sum_objectives.h"
#include "progression/objectives/window_objectives.h"

void ObjectiveManager::Awake() {
  objectives.Clear();
  completedObjectives.Clear();
}

void ObjectiveManager::BuildFixedList() {
  Add(MakeObjective<ScoreWithoutTakedownObjective>(50));
  Add(MakeObjective<TakedownObjective>(10));
  Add(MakeObjective<Event13CountObjective>(10));
  Add(MakeObjective<ScoreWithoutStateObjective>(100));
  Add(MakeObjective<ScoreResetByEvent13Objective>(100));
  // Adds four manual objectives, numbered 2 to 5.
  for (int number = 2; number <= 5; ++number) Add(MakeObjective<ManualObjective>(number));
  // Needs 50 points within 5 seconds of real time.
  Add(MakeObjective<ScoreBurstObjective>(50, 5.0f));
  Add(MakeObjective<MoveScoreObjective>(5));
  Add(MakeObjective<MoveObjective>(100));
}

void ObjectiveManager::Add(engine::Ptr<Objective> objective) { objectives.Add(std::move(objective)); }

void ObjectiveManager::OnObjectiveCompleted(const engine::Ptr<Objective>& objective) {
  engine::Debug::Log("[Objectives] completed: " + objective->id);
  // An objective can complete many times: it is listed once, but the log line and the event below
  // come each time.
  if (!completedObjectives.Contains(objective)) completedObjectives.Add(objective);
  auto table = engine::MakePlain<ParamTable>();
  table->Set(EventKeys::ObjectiveId, objective->id);
  EventBus::Instance()->Raise(GameEventId::ObjectiveCompleted, table);
}

void ObjectiveManager::LogReady() { engine::Debug::Log("[Objectives] ready"); }

/*
 * Hands the completed objective to the manager while completions still holds the earlier total.
 */
#include "progression/objectives/objective.h"

#include "progression/objectives/objective_manager.h"

void Objective::Complete() {
  ObjectiveManager::Instance()->OnObjectiveCompleted(engine::Ptr<Objective>(shared_from_this()));
  completions += 1;
  Reset();
}

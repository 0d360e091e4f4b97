#pragma once
// The service that holds the repeating objectives for the whole process and hears their completions:
// it logs each one, lists it once, and raises its completion on the bus.
#include <string>

#include "core/services/service_singleton.h"
#include "engine/clr/collections.h"
#include "engine/object/mono_behaviour.h"
#include "progression/objectives/objective.h"

class ObjectiveManager : public engine::MonoBehaviour {
  ENGINE_OBJECT(ObjectiveManager, engine::MonoBehaviour)

 public:
  engine::List<engine::Ptr<Objective>> objectives;
  engine::List<engine::Ptr<Objective>> completedObjectives;

  static engine::Ref<ObjectiveManager> Instance() { return ServiceSingleton<ObjectiveManager>::Instance(); }

  void Awake() override;
  // Appends the twelve fixed objectives and clears nothing: call it once per process, as the start-up
  // does, or every objective is held and counted twice.
  void BuildFixedList();
  void Add(engine::Ptr<Objective> objective);
  void OnObjectiveCompleted(const engine::Ptr<Objective>& objective);
  void LogReady();
};

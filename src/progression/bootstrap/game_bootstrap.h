#pragma once
// Every scene's start-up: brings the event bus, the objectives and the missions up in that order, builds
// the fixed objectives once per process, unlocks the items the scene lists, and carries the developer keys
// that raise test events and drive the mission manager by hand. It stands in each scene, so the keys work
// in the menu and in a run, but only when the game was started with its developer option.
#include <vector>

#include "core/events/game_event.h"
#include "core/events/typed_events.h"
#include "core/progress/wearable_item.h"
#include "engine/object/mono_behaviour.h"
#include "engine/object/reflect.h"

class GameBootstrap : public engine::MonoBehaviour {
  ENGINE_OBJECT(GameBootstrap, engine::MonoBehaviour)

 public:
  // The run's total the developer key V adds to per press.
  static constexpr int kDebugScoreStep = 10;
  // Set by the front end from its developer option; off in every new engine.
  static inline bool developerKeys = false;

  bool addTestMissions = false;
  bool resetItems = false;
  EnemyEncounterEvent encounterEvent;
  int debugTotal = 0;
  std::vector<engine::Ref<WearableItem>> unlockItems;

  void Start() override;
  void Update() override;
  void OnDebugEcho(GameEvent& event);

  static void Describe(engine::TypeBuilder<GameBootstrap>& t);

 private:
  void BringUpServices();
  void AddTestMissions();
};

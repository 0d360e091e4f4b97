#pragma once
// The bus raises the objectives hear, and a record of the completions the manager reports.
#include <algorithm>
#include <string>
#include <vector>

#include "../support/game_fixture.h"
#include "core/events/event_bus.h"
#include "core/events/typed_events.h"
#include "progression/objectives/objective_manager.h"

class ObjectiveScene : public GameFixture {
 public:
  engine::Ref<EventBus> bus;
  engine::Ref<ObjectiveManager> manager;
  std::vector<std::string> completed;  // the ids of GameEventId::ObjectiveCompleted, in order

  void SetUp() override {
    GameFixture::SetUp();
    bus = EventBus::Instance();
    manager = ObjectiveManager::Instance();
    bus->AddListener(GameEventId::ObjectiveCompleted,
                     GameEventCallback::Of(engine::EventOwner(), [this](GameEvent& e) {
                       completed.push_back(e.GetParam<std::string>(EventKeys::ObjectiveId));
                     }));
  }

  void Score(int amount) {
    auto table = engine::MakePlain<ParamTable>();
    table->Set(EventKeys::Amount, amount);
    table->Set(EventKeys::Total, amount);
    bus->Raise(GameEventId::ScoreAdded, table);
  }
  void Encounter() {
    EnemyEncounterEvent e(0, CellCode::Open, CellCode::Open, false, false);
    bus->Dispatch(e);
  }
  void Move(float dz = 1.0f) {
    PlayerMovedEvent e(CellCode::Open, 0.0f, 0.0f, dz);
    bus->Dispatch(e);
  }
  void Raise(GameEventId id, int times = 1) {
    for (int i = 0; i < times; ++i) bus->Raise(id);
  }
  // Moves the real-time clock on by one frame of `seconds`.
  void Wait(float seconds) { Step(seconds); }

  int Reported(const std::string& id) const {
    return static_cast<int>(std::count(completed.begin(), completed.end(), id));
  }
};

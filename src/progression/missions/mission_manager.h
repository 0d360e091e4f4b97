#pragma once
// The persistent holder of the player's missions: two for the current four-hour block of the day, one for
// the week, the bus listeners each registered, and the mission file (through MissionStore).
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "core/events/game_event_callback.h"
#include "core/events/game_event_id.h"
#include "core/services/service_singleton.h"
#include "engine/clr/collections.h"
#include "engine/object/mono_behaviour.h"
#include "progression/missions/mission.h"
#include "progression/missions/mission_records.h"

// A per-kind record; nothing in the game reads it yet.
struct MissionKindStats {
  int kind = 0;
  int unused = 0;
  engine::Ptr<Mission> lastCompleted;

  engine::Ptr<Mission> LastCompleted() const { return lastCompleted; }
  void SetLastCompleted(engine::Ptr<Mission> mission) { lastCompleted = std::move(mission); }
};

class MissionManager : public engine::MonoBehaviour {
  ENGINE_OBJECT(MissionManager, engine::MonoBehaviour)

  using Listeners = std::vector<std::pair<GameEventId, GameEventCallback>>;
  // One mission's listeners; it holds the mission weakly, so the table never keeps a mission alive.
  struct ListenerEntry {
    std::weak_ptr<const Mission> mission;
    Listeners listeners;
  };

  engine::List<engine::Ptr<Mission>> activeMissions;
  engine::Ptr<Mission> slotMission1;
  engine::Ptr<Mission> slotMission2;
  engine::Ptr<Mission> weeklyMission;
  engine::List<engine::Ptr<Mission>> completedMissions;
  int maxActiveMissions = 0;
  // Every mission's listeners, in the order the missions first registered.
  std::vector<ListenerEntry> missionListeners;
  std::unique_ptr<std::map<int, MissionKindStats>> kindStats;
  engine::List<int> allowedKinds;
  bool ready = false;

  static engine::Ref<MissionManager> Instance() { return ServiceSingleton<MissionManager>::Instance(); }

  void Awake() override;
  void Start() override { Refresh(); }

  // The slot's mission; an empty slot logs an error and gives none.
  engine::Ptr<Mission> SlotMission1() const;
  engine::Ptr<Mission> SlotMission2() const;
  engine::Ptr<Mission> WeeklyMission() const;

  void Refresh();
  void FillSlots();
  engine::Ptr<Mission> CreateRandom(int level = 0);
  engine::Ptr<Mission> CreateRandomExcept(int kindA, int kindB, int level);
  engine::Ptr<Mission> CreateRandomExcept(int kind, int level = 0) { return CreateRandomExcept(kind, kind, level); }
  void AddMission(engine::Ptr<Mission> mission);
  void AddListener(const engine::Ptr<Mission>& mission, GameEventId id, GameEventCallback callback);
  // Removes the mission's listeners from the bus (from its next dispatch on); its entry stays.
  void RemoveListeners(const engine::Ptr<Mission>& mission);
  void RetireMission(const engine::Ptr<Mission>& mission);
  void Save();
  void Load();
  void Restore(const MissionSaveData& data);
  void FillActiveList();
  void LogReady();

  // Set when the mission file could not be read and is still in place: a save would overwrite it.
  void BlockSaves() { savesBlocked_ = true; }
  bool savesBlocked() const { return savesBlocked_; }

  // The listeners the mission registered (none when it has no entry).
  const Listeners* ListenersOf(const Mission& mission) const;

 private:
  ListenerEntry* FindEntry(const Mission& mission);
  // A mission leaving for good: its listeners come off the bus and its entry goes, so nothing keeps
  // hearing events for a mission no slot or list holds.
  void Drop(engine::Ptr<Mission>& holder);
  void BuildKindStats();

  bool savesBlocked_ = false;
};

/*
 * Keeps two missions for the current four-hour block and one for the week, refilling them at
 * random as their periods end. Refresh drives the cycle: it loads the saved missions, drops those
 * outside their period, fills the empty slots, saves, and only then announces the result on the
 * event bus. Creation draws a kind from `allowedKinds`, so Awake has to run before a slot can be
 * filled. Each bus listener a mission adds is also recorded in `missionListeners`, which is how
 * RemoveListeners and Drop can later take exactly those callbacks off the bus.
 */
#include "progression/missions/mission_manager.h"

#include <algorithm>

#include "core/events/event_bus.h"
#include "engine/clr/date_time.h"
#include "engine/clr/log.h"
#include "engine/math/random.h"
#include "progression/missions/mission_factory.h"
#include "progression/missions/mission_store.h"

using engine::DateTime;
using engine::Debug;
using engine::Ptr;
using engine::TimeSpan;

void MissionManager::Awake() {
  activeMissions.Clear();
  completedMissions.Clear();
  missionListeners.clear();
  // Has to be set before BuildKindStats, which makes one record for each kind in this list.
  allowedKinds = engine::List<int>{1, 2, 4, 5, 9, 12, 15, 16};
  BuildKindStats();
}

void MissionManager::BuildKindStats() {
  Debug::Log("[MissionManager] building the per-kind records");
  // A second Awake keeps the table built by the first, so records already held are not reset.
  if (kindStats) return;
  kindStats = std::make_unique<std::map<int, MissionKindStats>>();
  for (const int kind : allowedKinds) kindStats->emplace(kind, MissionKindStats{kind, 0, Ptr<Mission>()});
}

// The error is only a log line: an empty slot still returns null, so callers have to test the
// result. FillSlots and Refresh read the fields directly, because an empty slot is an ordinary
// state for them.
Ptr<Mission> MissionManager::SlotMission1() const {
  if (!slotMission1) Debug::LogError("[MissionManager] the first slot holds no mission");
  return slotMission1;
}

Ptr<Mission> MissionManager::SlotMission2() const {
  if (!slotMission2) Debug::LogError("[MissionManager] the second slot holds no mission");
  return slotMission2;
}

Ptr<Mission> MissionManager::WeeklyMission() const {
  if (!weeklyMission) Debug::LogError("[MissionManager] the weekly slot holds no mission");
  return weeklyMission;
}

void MissionManager::Refresh() {
  Load();
  // A slot whose period does not hold now goes: expired, or started after now (a clock set back).
  const DateTime now = DateTime::Now();
  // Both comparisons are strict, so a mission that expires or starts exactly at `now` is kept.
  // Drop empties the slot itself through the pointer, which is what lets FillSlots see it as free.
  for (Ptr<Mission>* slot : {&slotMission1, &slotMission2, &weeklyMission})
    if (*slot && ((*slot)->expiryTime < now || (*slot)->startTime > now)) Drop(*slot);
  // Filling comes before the save and the event, so the file and the event's listeners both get
  // the new missions rather than empty slots.
  FillSlots();
  Save();
  ready = true;
  EventBus::Instance()->Raise(GameEventId::MissionsRefreshed, engine::MakePlain<ParamTable>());
}

void MissionManager::FillSlots() {
  const DateTime now = DateTime::Now();
  // Integer division rounds the hour down to a multiple of four: at 14:35, 14 / 4 * 4 gives 12, so
  // the block starts at 12:00. A mission made late in a block therefore gets only what is left of
  // it.
  const DateTime blockStart = now.Date() + TimeSpan(now.Hour() / 4 * 4, 0, 0);
  const TimeSpan block(4, 0, 0);
  if (!slotMission1) {
    slotMission1 = CreateRandom(engine::Random::Range(0, 7));
    if (slotMission1) slotMission1->SetPeriod(blockStart, block);
  }
  // Runs after the first slot is settled, since its kind is the one to avoid here. When the first
  // slot is still empty, None is passed as the kind to avoid.
  if (!slotMission2) {
    const int first = slotMission1 ? static_cast<int>(slotMission1->kind) : static_cast<int>(MissionKind::None);
    slotMission2 = CreateRandomExcept(first, first, engine::Random::Range(0, 7));
    if (slotMission2) slotMission2->SetPeriod(blockStart, block);
  }
  // DayOfWeek counts from Sunday as 0, and the shift makes Monday 0 instead: Wednesday (3 + 6) % 7
  // = 2 days back, Sunday (0 + 6) % 7 = 6 days back.
  const int sinceMonday = (now.DayOfWeek() + 6) % 7;
  const DateTime weekStart = now.Date() - TimeSpan(sinceMonday, 0, 0, 0);
  if (!weeklyMission) {
    const int a = slotMission1 ? static_cast<int>(slotMission1->kind) : static_cast<int>(MissionKind::None);
    const int b = slotMission2 ? static_cast<int>(slotMission2->kind) : static_cast<int>(MissionKind::None);
    // Weekly missions draw levels 7 to 10 and the block missions 0 to 6, the upper bound of Range
    // being excluded.
    weeklyMission = CreateRandomExcept(a, b, engine::Random::Range(7, 11));
    if (weeklyMission) weeklyMission->SetPeriod(weekStart, TimeSpan(7, 0, 0, 0));
  }
}

Ptr<Mission> MissionManager::CreateRandom(int level) {
  // The excluded upper bound keeps the index inside the list. The list must not be empty.
  const int kind = allowedKinds[engine::Random::Range(0, allowedKinds.Count())];
  return MissionFactory::Create(kind, level);
}

// Draws until the kind differs from both given kinds, with at most 100 redraws so that a short
// kind list cannot loop forever. The last draw is returned untested, so the result may still
// repeat a kind or be null.
Ptr<Mission> MissionManager::CreateRandomExcept(int kindA, int kindB, int level) {
  Ptr<Mission> candidate = CreateRandom(level);
  for (int redraw = 0; redraw < 100; ++redraw) {
    if (candidate && static_cast<int>(candidate->kind) != kindA && static_cast<int>(candidate->kind) != kindB)
      return candidate;
    // A rejected mission may already have registered listeners, so it is dropped before the
    // variable is overwritten. Drop does nothing for a null candidate.
    Drop(candidate);
    candidate = CreateRandom(level);
  }
  return candidate;
}

// Only appends: neither the limit nor the mission's listeners are looked at here. Restore
// subscribes the missions it adds by itself.
void MissionManager::AddMission(Ptr<Mission> mission) { activeMissions.Add(std::move(mission)); }

namespace {
// A template so that the const and the mutable lookup share one loop. An entry whose mission is
// gone locks to null and so cannot match, even if a new mission now sits at the old address.
template <class Entries>
auto* EntryOf(Entries& entries, const Mission& mission) {
  for (auto& entry : entries)
    if (entry.mission.lock().get() == &mission) return &entry;
  return static_cast<decltype(&entries.front())>(nullptr);
}
}  // namespace

MissionManager::ListenerEntry* MissionManager::FindEntry(const Mission& mission) {
  return EntryOf(missionListeners, mission);
}

const MissionManager::Listeners* MissionManager::ListenersOf(const Mission& mission) const {
  const ListenerEntry* entry = EntryOf(missionListeners, mission);
  return entry ? &entry->listeners : nullptr;
}

void MissionManager::AddListener(const Ptr<Mission>& mission, GameEventId id, GameEventCallback callback) {
  EventBus::Instance()->AddListener(id, callback);
  // Entries of missions that are gone can go too: their callbacks died with them.
  std::erase_if(missionListeners, [](const ListenerEntry& e) { return e.mission.expired(); });
  // Looked up only after the erase above, which moves entries and would leave an earlier pointer
  // dangling. For the same reason a new entry's address is taken after the push_back.
  ListenerEntry* entry = FindEntry(*mission);
  if (!entry) {
    missionListeners.push_back({std::weak_ptr<const Mission>(mission.Shared()), {}});
    entry = &missionListeners.back();
  }
  // The bus was given the same callback, and RemoveListeners needs this stored one to name it
  // again.
  entry->listeners.emplace_back(id, std::move(callback));
}

void MissionManager::RemoveListeners(const Ptr<Mission>& mission) {
  if (!mission) return;
  const ListenerEntry* entry = FindEntry(*mission);
  if (!entry) return;
  for (const auto& [id, callback] : entry->listeners) EventBus::Instance()->RemoveListener(id, callback);
}

// The mission changes lists and stops hearing events but stays alive in `completedMissions`; its
// entry in the listener table stays too.
void MissionManager::RetireMission(const Ptr<Mission>& mission) {
  activeMissions.Remove(mission);
  completedMissions.Add(mission);
  RemoveListeners(mission);
}

void MissionManager::Drop(Ptr<Mission>& holder) {
  if (!holder) return;
  RemoveListeners(holder);
  // The address is taken while `holder` still owns the mission, and the holder is reset last, so
  // the comparison in the erase runs against a living object.
  const Mission* gone = holder.Shared().get();
  std::erase_if(missionListeners, [gone](const ListenerEntry& e) { return e.mission.lock().get() == gone; });
  holder = Ptr<Mission>();
}

void MissionManager::Save() { MissionStore(engine::Ref<MissionManager>(this)).Save(); }

void MissionManager::Load() { MissionStore(engine::Ref<MissionManager>(this)).Load(); }

void MissionManager::Restore(const MissionSaveData& data) {
  for (const Ptr<Mission>& mission : data.missions) {
    if (!mission) continue;
    // Done before Subscribe, so the mission hears no event while it still holds times from an
    // earlier run of the process.
    mission->ForgetProcessTimes();
    AddMission(mission);
    mission->Subscribe();
  }
  // The missions held before go with their listeners, so only the restored ones hear events.
  const std::pair<Ptr<Mission>*, const Ptr<Mission>*> slots[] = {
      {&slotMission1, &data.slotMission1}, {&slotMission2, &data.slotMission2}, {&weeklyMission, &data.weeklyMission}};
  for (const auto& [slot, saved] : slots) {
    // A slot that already holds the very same object is not dropped. A saved null empties the
    // slot, and the loop then moves on without subscribing.
    if (*slot != *saved) Drop(*slot);
    *slot = *saved;
    if (!*slot) continue;
    (*slot)->ForgetProcessTimes();
    (*slot)->Subscribe();
  }
}

void MissionManager::FillActiveList() {
  Debug::LogWarning("[MissionManager] filling the active list with random missions");
  // With a limit of 3 and one active mission, two are added. A full list gives 0 and the loop does
  // not run; a list over the limit is reported and left untrimmed.
  const int n = maxActiveMissions - activeMissions.Count();
  if (n < 0) {
    Debug::LogError("[MissionManager] active missions: " + std::to_string(activeMissions.Count()) + ", limit: " +
                    std::to_string(maxActiveMissions) + ", to add: " + std::to_string(n));
    return;
  }
  for (int i = 0; i < n; ++i) {
    // A failed creation is logged and not tried again, so the list can end up shorter than the
    // limit.
    Ptr<Mission> mission = CreateRandom(0);
    if (mission) AddMission(mission);
    else Debug::LogError("[MissionManager] a random mission could not be made");
  }
}

void MissionManager::LogReady() { Debug::Log("[MissionManager] ready"); }

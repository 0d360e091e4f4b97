/*
 * Sets up the launch scene in Start and then, in Update, turns developer keys into events and
 * mission manager calls. Start touches each service first, builds the objectives if this manager
 * has none yet, and adds the echo listener before any key can raise that event. Test missions, the
 * reset and the unlocks follow. Events from the keys go out through the shared bus, so they reach
 * other listeners as well as this object.
 */
#include "progression/bootstrap/game_bootstrap.h"

#include <exception>
#include <string>

#include "core/events/event_bus.h"
#include "core/progress/player_progress.h"
#include "engine/clr/log.h"
#include "engine/input/input.h"
#include "progression/missions/mission_kinds.h"
#include "progression/missions/mission_manager.h"
#include "progression/objectives/objective_manager.h"

using engine::Input;
using engine::KeyCode;
using engine::Ref;

namespace {

const std::string kLogPrefix = "[GameBootstrap] ";
const std::string kEchoPrefix = "[GameBootstrap] echo ";
constexpr int kEchoValue = 5;

// The manager whose fixed list is built: it lives the whole process, so the list is built once however
// many scenes start (a second build would count every objective twice).
Ref<ObjectiveManager>& FixedListOwner() {
  // A function-local static outlives the scene objects, which is what lets a later Start see that
  // the list is already built.
  static Ref<ObjectiveManager> owner;
  return owner;
}

// Runs one step and turns a std::exception into an error line made of the prefix and its message.
// Anything thrown that does not derive from std::exception still passes through.
template <class Step>
void Guarded(const std::string& prefix, Step step) {
  try {
    step();
  } catch (const std::exception& e) {
    engine::Debug::LogError(kLogPrefix + prefix + e.what());
  }
}

}  // namespace

void GameBootstrap::Start() {
  BringUpServices();
  encounterEvent = EnemyEncounterEvent();
  Ref<ObjectiveManager> objectives = ObjectiveManager::Instance();
  // The owner is recorded after the build, so a build that throws is tried again at the next
  // start.
  if (FixedListOwner() != objectives) {
    objectives->BuildFixedList();
    FixedListOwner() = objectives;
  }
  // Bound to this object, so the listener ends with the scene that holds it.
  EventBus::Instance()->AddListener(GameEventId::DebugEcho, GameEventCallback::Bind(this, &GameBootstrap::OnDebugEcho));
  if (addTestMissions) AddTestMissions();
  // Reset before the loop below, so the listed items are unlocked on top of the reset collection.
  if (resetItems) PlayerProgress::Instance()->ResetItems();
  for (const Ref<WearableItem>& item : unlockItems) {
    // An empty entry is skipped with a warning, since Id() could not be read from it; the rest are
    // still unlocked.
    if (item == nullptr) {
      engine::Debug::LogWarning(kLogPrefix + "an item to unlock is missing");
      continue;
    }
    PlayerProgress::Instance()->UnlockItem(item->Id(), false);
  }
}

// Each service has its own guard, so one that throws does not keep the next from being brought up.
// Instance() is called inside the guarded step, so a failure there is caught too.
void GameBootstrap::BringUpServices() {
  Guarded("the event bus did not start: ", [] { EventBus::Instance()->LogCreated(); });
  Guarded("the objectives did not start: ", [] { ObjectiveManager::Instance()->LogReady(); });
  Guarded("the missions did not start: ", [] { MissionManager::Instance()->LogReady(); });
}

void GameBootstrap::AddTestMissions() {
  Ref<MissionManager> missions = MissionManager::Instance();
  // Two streak missions are added, one with target 2 and one with target 10; each gets its target
  // before the manager sees it.
  for (int target : {2, 10}) {
    auto streak = Mission::Create<CleanStreakMission>();
    streak->SetTarget(target);
    missions->AddMission(streak);
  }
  auto special = Mission::Create<SpecialMoveMission>();
  special->SetTarget(3);
  missions->AddMission(special);
  // Built and never added, so it is never subscribed either: nothing would ever read what it counted.
  auto unused = engine::MakePlain<PickupCountMission>();
  unused->SetTarget(5);
}

void GameBootstrap::OnDebugEcho(GameEvent& event) {
  // An echo without a value is dropped here, before GetParam asks for it.
  if (!event.HasParam(EventKeys::Value)) return;
  engine::Debug::Log(kEchoPrefix + std::to_string(event.GetParam<int>(EventKeys::Value)));
}

// The keys are tested one by one without else, so several pressed in the same frame all act, in
// the order written: S with L saves first and then loads.
void GameBootstrap::Update() {
  if (!developerKeys) return;
  Ref<EventBus> bus = EventBus::Instance();
  if (Input::GetKeyDown(KeyCode::Keypad5)) {
    // The value travels in the table under the key that OnDebugEcho reads, so a press logs "echo
    // 5".
    auto table = engine::MakePlain<ParamTable>();
    table->Set(EventKeys::Value, kEchoValue);
    GameEvent echo(static_cast<int>(GameEventId::DebugEcho), table);
    bus->Dispatch(echo);
  }
  if (Input::GetKeyDown(KeyCode::Keypad1)) MissionManager::Instance()->FillActiveList();
  if (Input::GetKeyDown(KeyCode::Keypad7)) {
    engine::Debug::Log(kLogPrefix + "developer key: run started");
    RunStartedEvent started("DeveloperRun", 0, static_cast<TierKind>(0));
    bus->Dispatch(started);
  }
  if (Input::GetKeyDown(KeyCode::Keypad8)) {
    engine::Debug::Log(kLogPrefix + "developer key: run finished");
    bus->Raise(GameEventId::RunFinished);
  }
  if (Input::GetKeyDown(KeyCode::K)) {
    engine::Debug::Log(kLogPrefix + "developer key: guard encounter");
    // The one stored event is filled again on each press, so a listener that kept a reference to
    // it would see the values change.
    encounterEvent.Set(2, static_cast<CellCode>(0), static_cast<CellCode>(0), false, false);
    bus->Dispatch(encounterEvent);
  }
  if (Input::GetKeyDown(KeyCode::S)) {
    engine::Debug::Log(kLogPrefix + "developer key: missions saved");
    MissionManager::Instance()->Save();
  }
  if (Input::GetKeyDown(KeyCode::L)) {
    engine::Debug::Log(kLogPrefix + "developer key: missions loaded");
    MissionManager::Instance()->Load();
  }
  if (Input::GetKeyDown(KeyCode::V)) {
    engine::Debug::Log(kLogPrefix + "developer key: score added");
    // Raised before the event is built, so Total includes this step: from 0, the third press sends
    // Amount 10 and Total 30.
    debugTotal += kDebugScoreStep;
    auto table = engine::MakePlain<ParamTable>();
    table->Set(EventKeys::Amount, kDebugScoreStep);
    table->Set(EventKeys::Total, debugTotal);
    bus->Raise(GameEventId::ScoreAdded, table);
  }
}

void GameBootstrap::Describe(engine::TypeBuilder<GameBootstrap>& t) {
  t.Field("addTestMissions", &GameBootstrap::addTestMissions)
      .Field("resetItems", &GameBootstrap::resetItems)
      .Field("debugTotal", &GameBootstrap::debugTotal)
      .Field("unlockItems", &GameBootstrap::unlockItems);
}

/*
 * Turns gameplay events into mission progress and completion. A kind's Subscribe registers its
 * handlers by event id, and from then on those handlers drive the mission: they move a count, a
 * failed flag or a recorded time, then call Complete once their condition holds. Counting kinds
 * share one add-and-test step and differ in which events they let through, while the run, streak
 * and burst kinds keep their own state between events. Progress is worked out from that state
 * whenever it is asked for.
 */
#include "progression/missions/mission_kinds.h"

#include "core/events/typed_events.h"
#include "engine/clr/exceptions.h"
#include "engine/clr/log.h"
#include "engine/loop/time.h"

using engine::Debug;

namespace {

// The handlers of typed ids read the typed event; anything else is the runtime's invalid cast.
template <class T>
T& As(GameEvent& e) {
  // The pointer form of the cast gives null on a mismatch, so a wrong event type reaches the
  // engine's exception below rather than std::bad_cast.
  if (auto* typed = dynamic_cast<T*>(&e)) return *typed;
  throw engine::InvalidCastException("Unable to cast object of type 'GameEvent' to the event's typed class.");
}

float RealNow() { return engine::Time::realtimeSinceStartup(); }

}  // namespace

float CountingMission::Progress() {
  switch (rule_) {
    case ProgressRule::Clamped:
      // With target 10, a count of 4 gives 0.4 and a count of 12 gives 1. The casts matter:
      // integer division would give 0 for 4 of 10. A target of zero or less reads as complete and
      // is never divided by.
      return target > 0 && count < target ? static_cast<float>(count) / static_cast<float>(target) : 1.0f;
    case ProgressRule::Open:
      return target != 0 ? static_cast<float>(count) / static_cast<float>(target) : 1.0f;
    case ProgressRule::Base: break;
  }
  return Mission::Progress();
}

void CountingMission::Count(int amount) {
  // The amount can be negative, so the count may fall, or jump past the target (95 plus 10 against
  // 100), hence the test with >= below.
  count += amount;
  if (count >= target) Complete();
}

// Create leaves the new mission listening with target 0, where a first event would complete it, so
// the target is set straight after. Target 5 with reward 10 becomes 6 and 15; a missing reward
// counts as 0 and gives 5.
engine::Ptr<SwipeCountMission> SwipeCountMission::NextLevel() const {
  engine::Ptr<SwipeCountMission> next = Mission::Create<SwipeCountMission>();
  next->SetTarget(target + 1);
  next->SetReward(engine::MakePlain<::Reward>((reward ? reward->Amount() : 0) + 5));
  return next;
}

void SpecialMoveMission::Subscribe() {
  kind = MissionKind::SpecialMove;
  Listen(GameEventId::PlayerMoved, &SpecialMoveMission::OnMoved);
}

void SpecialMoveMission::OnMoved(GameEvent& e) {
  const CellCode state = As<PlayerMovedEvent>(e).State();
  if (state == CellCode::KindTwo || state == CellCode::KindThree) Count();
}

void StateTakedownMission::Subscribe() {
  kind = MissionKind::StateTakedown;
  Listen(GameEventId::EnemyEncounter, &StateTakedownMission::OnEncounter);
}

void StateTakedownMission::OnEncounter(GameEvent& e) {
  if (As<EnemyEncounterEvent>(e).PlayerStateFlag()) Count();
}

void FlaggedTakedownMission::Subscribe() {
  kind = MissionKind::FlaggedTakedown;
  Listen(GameEventId::EnemyEncounter, &FlaggedTakedownMission::OnEncounter);
}

void FlaggedTakedownMission::OnEncounter(GameEvent& e) {
  if (As<EnemyEncounterEvent>(e).PlayerFlag()) Count();
}

void ScoreSumMission::Subscribe() {
  kind = MissionKind::ScoreSum;
  Listen(GameEventId::ScoreAdded, &ScoreSumMission::OnScore);
}

void ScoreSumMission::OnScore(GameEvent& e) {
  // A score raised without the session's word on it (a developer key) counts whole.
  Count(e.GetParam<int>(e.HasParam(EventKeys::Kept) ? EventKeys::Kept : EventKeys::Amount));
}

void TakedownAllMission::Subscribe() {
  kind = MissionKind::TakedownAll;
  Listen(GameEventId::RunStarted, &TakedownAllMission::OnRunStarted);
  Listen(GameEventId::RunFinished, &TakedownAllMission::OnRunFinished);
  Listen(GameEventId::EnemyEncounter, &TakedownAllMission::OnEncounter);
}

void TakedownAllMission::OnRunStarted(GameEvent& e) {
  // The session's own run start carries no value: the target stays as it was.
  if (e.HasParam(EventKeys::Value)) target = e.GetParam<int>(EventKeys::Value);
}

void QuickRunMission::Subscribe() {
  kind = MissionKind::QuickRun;
  Listen(GameEventId::RunStarted, &QuickRunMission::OnRunStarted);
  Listen(GameEventId::RunFinished, &QuickRunMission::OnRunFinished);
}

void QuickRunMission::ForgetProcessTimes() {
  runStart = 0;
  runEnd = 0;
  runTimed_ = false;
}

void QuickRunMission::OnRunStarted(GameEvent&) {
  runStart = RealNow();
  runTimed_ = true;
}

void QuickRunMission::OnRunFinished(GameEvent&) {
  runEnd = RealNow();
  // The flag is tested first: without a start heard, runStart is 0 and a finish 20 seconds after
  // start-up would pass for a 20-second run. Taking exactly the allowed duration still completes.
  if (runTimed_ && duration >= runEnd - runStart) Complete();
  else Fail();
}

void CleanRunMission::Subscribe() {
  kind = MissionKind::CleanStreak;
  ListenForRun();
}

// Leaves kind untouched, so the variants that call only this keep None.
void CleanRunMission::ListenForRun() {
  Listen(GameEventId::RunStarted, &CleanRunMission::OnRunStarted);
  Listen(GameEventId::RunFinished, &CleanRunMission::OnRunFinished);
  Listen(GameEventId::EnemyEncounter, &CleanRunMission::OnEncounter);
}

// The first encounter completes the mission without waiting for the run's end. A finished run sets
// failed, so later encounters do nothing until the next start clears it.
void CleanRunMission::OnEncounter(GameEvent&) {
  if (!failed) Complete();
}

void CleanRunMissionB::Subscribe() {
  Debug::Log("[Mission] clean run B listening");
  ListenForRun();
}

void StreakMission::Fail() {
  failed = true;
  count = 0;
}

void StreakMission::OnEncounter(GameEvent&) {
  if (failed) {
    Fail();
    return;
  }
  if (++count >= target) Complete();
}

void CleanStreakMission::Subscribe() {
  kind = MissionKind::CleanStreak;
  Listen(GameEventId::RunStarted, &CleanStreakMission::OnRunStarted);
  Listen(GameEventId::RunFinished, &CleanStreakMission::OnRunFinished);
  Listen(GameEventId::EnemyEncounter, &CleanStreakMission::OnEncounter);
}

void CleanStreakMission::OnRunStarted(GameEvent&) {
  failed = false;
  count = 0;
}

// Only logs: count and failed stay as they are until the next run starts.
void CleanStreakMission::OnRunFinished(GameEvent&) { Debug::Log("[Mission] clean streak: the run ended"); }

std::string TakedownBurstMission::Description() const {
  return "Take down " + std::to_string(target) + " guards within " +
         std::to_string(static_cast<int>(window)) + " seconds";
}

void TakedownBurstMission::Subscribe() {
  kind = MissionKind::TakedownBurst;
  Listen(GameEventId::EnemyEncounter, &TakedownBurstMission::OnEncounter);
}

void TakedownBurstMission::Setup(int targetCount, float windowSeconds) {
  target = targetCount;
  window = windowSeconds;
  hitTimes.clear();
}

float TakedownBurstMission::Progress() {
  DropStale(RealNow());
  return target == 0 ? 1.0f : static_cast<float>(count) / static_cast<float>(target);
}

void TakedownBurstMission::ForgetProcessTimes() {
  hitTimes.clear();
  // The count stands for the entries in the window; a done mission keeps its count to stay complete.
  if (!done) count = 0;
}

void TakedownBurstMission::OnEncounter(GameEvent&) {
  const float now = RealNow();
  hitTimes.push_back(now);
  ++count;
  // Stale entries go before the test, so an old hit cannot complete the burst. With window 10 and
  // target 3, hits at 0, 4 and 12 leave a count of 2; another at 13 makes 3 and completes.
  DropStale(now);
  if (count >= target) Complete();
}

void TakedownBurstMission::DropStale(float now) {
  // Times are appended in rising order, so the front is the oldest. An entry exactly window
  // seconds old stays.
  if (!hitTimes.empty() && now - hitTimes.front() > window) {
    hitTimes.pop_front();
    --count;
  }
}

void TakedownStreakMission::Subscribe() {
  Listen(GameEventId::RunFinished, &TakedownStreakMission::OnRunFinished);
  Listen(GameEventId::EnemyEncounter, &TakedownStreakMission::OnEncounter);
}

void TakedownStreakMission::OnRunFinished(GameEvent&) {
  count = 0;
  failed = false;
}

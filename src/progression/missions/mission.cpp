/*
 * Carries a mission to its end: completed, abandoned, or claimed for its reward. Complete and
 * Abandon both retire it with the mission manager, which is also where ListenWith registers its
 * handlers. All three call shared_from_this, so the mission must already be held by a shared
 * pointer, which is why listening cannot start in a constructor.
 */
#include "progression/missions/mission.h"

#include "engine/clr/log.h"
#include "progression/missions/mission_manager.h"

using engine::DateTime;
using engine::Debug;
using engine::Ptr;
using engine::TimeSpan;

const char* MissionKindName(int kind) {
  // Indexed by the kind's number, so the order must match MissionKind.
  static const char* const kNames[] = {
      "RunFinishCount", "TreasureAlias", "TakedownCount", "UnraisedEvent", "CharacterState", "SwipeCount",
      "CleanStreak",    "TakedownAll",   "GatePass",      "SpecialMove",   "StateTakedown",  "FlaggedTakedown",
      "PickupCount",    "QuickRun",      "TakedownBurst", "RunCount",      "ScoreSum",       "PowerUpUse",
      "MoveCount",      "TreasureCount", "GoalReached",   "None",
  };
  if (kind < 0 || kind >= static_cast<int>(std::size(kNames))) return "";
  return kNames[kind];
}

Ptr<Mission> Mission::CreateEmpty() {
  Debug::LogWarning("[Mission] an empty mission was made");
  return engine::MakePlain<Mission>();
}

std::string Mission::Description() const { return "A mission"; }

void Mission::Complete() {
  // The flag is set before the manager and the handlers are called, so a repeated or nested call
  // ends here and they are not notified twice.
  if (done) return;
  done = true;
  Debug::Log(std::string("[Mission] completed: ") + ClassName());
  MissionManager::Instance()->RetireMission(Ptr<Mission>(shared_from_this()));
  completed_.Invoke();
}

void Mission::Abandon() {
  done = false;
  Debug::Log(std::string("[Mission] abandoned: ") + ClassName());
  MissionManager::Instance()->RetireMission(Ptr<Mission>(shared_from_this()));
}

void Mission::SetPeriod(DateTime start, TimeSpan duration) {
  startTime = start;
  expiryTime = start + duration;
}

Ptr<Reward> Mission::ClaimReward() {
  if (rewardClaimed) return Ptr<::Reward>();
  rewardClaimed = true;
  // The reward field is kept, so Reward() still returns it after the claim; only rewardClaimed
  // tells the two states apart.
  return reward;
}

std::string Mission::TimeLeftText() const {
  const TimeSpan left = expiryTime - DateTime::Now();
  auto two = [](int n) {
    std::string s = std::to_string(n < 0 ? -n : n);
    return s.size() < 2 ? "0" + s : s;
  };
  // The largest non-zero unit comes first and the later ones are padded to two digits: 3 hours, 5
  // minutes and 9 seconds reads "3h 05m 09s".
  if (left.Days() > 0)
    return std::to_string(left.Days()) + "d " + two(left.Hours()) + "h " + two(left.Minutes()) + "m " +
           two(left.Seconds()) + "s";
  if (left.Hours() >= 1)
    return std::to_string(left.Hours()) + "h " + two(left.Minutes()) + "m " + two(left.Seconds()) + "s";
  if (left.Minutes() >= 1) return std::to_string(left.Minutes()) + "m " + two(left.Seconds()) + "s";
  return std::to_string(static_cast<long long>(left.TotalSeconds())) + "s";
}

void Mission::ListenWith(GameEventId id, GameEventCallback callback) {
  MissionManager::Instance()->AddListener(Ptr<Mission>(shared_from_this()), id, std::move(callback));
}

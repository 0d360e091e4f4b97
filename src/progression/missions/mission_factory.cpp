/*
 * Turns a kind number and a difficulty level into a mission with its target and reward filled in.
 * Create picks the level's pair of factors, MakeKind chooses the class and applies the target
 * factor where the kind uses one, and Create then adds the coins. The missions come from
 * Mission::Create, so they are already listening while these values are being set.
 */
#include "progression/missions/mission_factory.h"

#include "engine/clr/log.h"
#include "engine/math/mathf.h"
#include "progression/missions/mission_kinds.h"

using engine::Debug;
using engine::Ptr;

// Indexed by level, target factor first and reward factor second. From level 1 up the reward
// factor is the larger, so coins grow faster than the work asked for.
const std::array<MissionFactory::DifficultyPair, 11> MissionFactory::DifficultyTable = {{
    {1, 1},
    {1.25f, 1.5f},
    {1.5f, 2},
    {2, 2.5f},
    {2.5f, 3},
    {3, 4},
    {4, 5},
    {7, 8.5f},
    {8, 10},
    {10, 15},
    {15, 20},
}};

namespace {

// A counting kind with its target at base times the level's factor.
template <class T>
Ptr<Mission> Counting(int base, float t) {
  Ptr<T> made = Mission::Create<T>();
  // Base 5 at level 1 is 5 * 1.25 = 6.25, which becomes a target of 6.
  made->SetTarget(engine::CastToInt(static_cast<float>(base) * t));
  return made;
}

Ptr<Mission> MakeKind(int kind, float t) {
  switch (static_cast<MissionKind>(kind)) {
    case MissionKind::RunFinishCount: return Counting<EventOneCountMission>(5, t);
    case MissionKind::TreasureAlias:
    case MissionKind::TreasureCount: return Counting<TreasureCountMission>(5, t);
    case MissionKind::TakedownCount: return Counting<TakedownCountMission>(15, t);
    case MissionKind::UnraisedEvent: return Counting<UnraisedEventMission>(10, t);
    case MissionKind::CharacterState: return Counting<CharacterStateMission>(10, t);
    case MissionKind::SwipeCount: return Counting<SwipeCountMission>(10, t);
    case MissionKind::CleanStreak: return Counting<CleanStreakMission>(5, t);
    // The level does not scale this target: the mission takes it from the value a run start
    // carries.
    case MissionKind::TakedownAll: return Mission::Create<TakedownAllMission>();
    case MissionKind::GatePass: return Counting<GatePassMission>(5, t);
    case MissionKind::SpecialMove: return Counting<SpecialMoveMission>(50, t);
    case MissionKind::StateTakedown: return Counting<StateTakedownMission>(5, t);
    case MissionKind::FlaggedTakedown: return Counting<FlaggedTakedownMission>(10, t);
    case MissionKind::PickupCount: return Counting<PickupCountMission>(20, t);
    case MissionKind::QuickRun: {
      Ptr<QuickRunMission> quick = Mission::Create<QuickRunMission>();
      // The limit is 15 seconds at every level; only the reward changes with difficulty.
      quick->duration = 15.0f;
      return quick;
    }
    case MissionKind::TakedownBurst: {
      Ptr<TakedownBurstMission> burst = Mission::Create<TakedownBurstMission>();
      // Three encounters within 5 seconds, again the same at every level.
      burst->Setup(3, 5.0f);
      return burst;
    }
    case MissionKind::RunCount: return Counting<RunCountMission>(5, t);
    case MissionKind::ScoreSum: return Counting<ScoreSumMission>(50, t);
    case MissionKind::PowerUpUse: return Counting<PowerUpUseMission>(5, t);
    case MissionKind::MoveCount: return Counting<MoveCountMission>(100, t);
    case MissionKind::GoalReached: return Counting<GoalReachedMission>(1, t);
    case MissionKind::None: break;
  }
  return Ptr<Mission>();
}

}  // namespace

Ptr<Mission> MissionFactory::Create(int kind, int level) {
  // Level 0's pair stands unless a branch below replaces it, and a negative level relies on that.
  DifficultyPair pair = DifficultyTable[0];
  if (level >= static_cast<int>(DifficultyTable.size())) {
    Debug::LogError("[MissionFactory] the level is above the table; using its last level");
    pair = DifficultyTable.back();
  } else if (level < 0) {
    Debug::LogError("[MissionFactory] the level is below 0; using level 0");
  } else {
    pair = DifficultyTable[static_cast<std::size_t>(level)];
  }
  // Kind 21 is refused along with numbers outside the range. MakeKind has a case for each of 0 to
  // 20, so the mission it returns can be used below without a null check.
  if (kind < 0 || kind >= static_cast<int>(MissionKind::None)) {
    Debug::LogError(std::string("[MissionFactory] no mission for kind ") + MissionKindName(kind));
    return Ptr<Mission>();
  }
  Ptr<Mission> made = MakeKind(kind, pair.target);
  const auto k = static_cast<MissionKind>(kind);
  const int coins = k == MissionKind::TakedownCount || k == MissionKind::CleanStreak ? 100 : 50;
  // Level 3 has a reward factor of 2.5, so a clean streak pays 250 coins and a 50-coin kind pays
  // 125.
  made->SetReward(engine::MakePlain<Reward>(engine::CastToInt(pair.reward * static_cast<float>(coins))));
  return made;
}

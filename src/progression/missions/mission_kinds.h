#pragma once
// The mission kinds. Counting kinds share CountingMission (a target and a running count); the rest keep a
// failed flag, a streak, a run's timing or a window of encounter times. The numbers in the comments are
// what each reports as its kind.
#include <deque>
#include <string>

#include "progression/missions/mission.h"

// How a kind with a target reports its progress.
enum class ProgressRule {
  Clamped,  // count / target, 1 once the target is reached
  Open,     // count / target, past 1 when a done mission counts on after a reload
  Base,     // 1 once done, else 0
};

class CountingMission : public Mission {
 public:
  int target = 0;
  int count = 0;

  void SetTarget(int value) { target = value; }
  float Progress() override;

 protected:
  explicit CountingMission(ProgressRule rule) : rule_(rule) {}
  // Adds amount to the count and completes once the target is reached.
  void Count(int amount = 1);
  std::string TargetText(const char* before, const char* after) const {
    return before + std::to_string(target) + after;
  }

 private:
  ProgressRule rule_;
};

// A kind that counts every event of one id.
template <MissionKind Kind, GameEventId Id, ProgressRule Rule>
class EventCountMission : public CountingMission {
 public:
  EventCountMission() : CountingMission(Rule) {}
  void Subscribe() override {
    kind = Kind;
    Listen(Id, &EventCountMission::OnEvent);
  }

 private:
  void OnEvent(GameEvent&) { Count(); }
};

#define BRINDLEFOX_COUNT_MISSION(Name, Kind, Id, Rule, Before, After)                        \
  class Name final : public EventCountMission<MissionKind::Kind, GameEventId::Id, ProgressRule::Rule> { \
   public:                                                                                  \
    static constexpr const char* kClassName = #Name;                                        \
    const char* ClassName() const override { return kClassName; }                           \
    std::string Description() const override { return TargetText(Before, After); }          \
  };

// 0: hears only the developer key's run end, so it keeps the base text.
class EventOneCountMission final
    : public EventCountMission<MissionKind::RunFinishCount, GameEventId::RunFinished, ProgressRule::Base> {
 public:
  static constexpr const char* kClassName = "EventOneCountMission";
  const char* ClassName() const override { return kClassName; }
};

BRINDLEFOX_COUNT_MISSION(TakedownCountMission, TakedownCount, EnemyEncounter, Open, "Take down ", " guards")  // 2
BRINDLEFOX_COUNT_MISSION(UnraisedEventMission, UnraisedEvent, Reserved33, Clamped, "Do it ", " times")        // 3
BRINDLEFOX_COUNT_MISSION(CharacterStateMission, CharacterState, StealthEntered, Clamped, "Hide ", " times")   // 4
BRINDLEFOX_COUNT_MISSION(GatePassMission, GatePass, StartGatePassed, Clamped, "Pass ", " start gates")         // 8
BRINDLEFOX_COUNT_MISSION(PickupCountMission, PickupCount, PickupCollected, Clamped, "Collect ", " pickups")    // 12
BRINDLEFOX_COUNT_MISSION(RunCountMission, RunCount, RunStarted, Open, "Play ", " runs")                         // 15
BRINDLEFOX_COUNT_MISSION(PowerUpUseMission, PowerUpUse, PowerUpUsed, Clamped, "Use ", " power-ups")             // 17
BRINDLEFOX_COUNT_MISSION(MoveCountMission, MoveCount, PlayerMoved, Clamped, "Make ", " moves")                  // 18
BRINDLEFOX_COUNT_MISSION(TreasureCountMission, TreasureCount, TreasureCollected, Clamped, "Open ", " chests")   // 19
BRINDLEFOX_COUNT_MISSION(GoalReachedMission, GoalReached, GoalReached, Clamped, "Reach the goal ", " times")    // 20
#undef BRINDLEFOX_COUNT_MISSION

// 5
class SwipeCountMission final
    : public EventCountMission<MissionKind::SwipeCount, GameEventId::TouchReleased, ProgressRule::Clamped> {
 public:
  static constexpr const char* kClassName = "SwipeCountMission";
  const char* ClassName() const override { return kClassName; }
  std::string Description() const override { return TargetText("Dash ", " times"); }
  // The next step up: one more to do, five more coins.
  engine::Ptr<SwipeCountMission> NextLevel() const;
};

// 9: moves onto cells of code 2 or 3.
class SpecialMoveMission final : public CountingMission {
 public:
  static constexpr const char* kClassName = "SpecialMoveMission";
  SpecialMoveMission() : CountingMission(ProgressRule::Clamped) {}
  const char* ClassName() const override { return kClassName; }
  std::string Description() const override { return TargetText("Step on ", " special cells"); }
  void Subscribe() override;

 private:
  void OnMoved(GameEvent& e);
};

// 10: takedowns while the player's state flag is set.
class StateTakedownMission final : public CountingMission {
 public:
  static constexpr const char* kClassName = "StateTakedownMission";
  StateTakedownMission() : CountingMission(ProgressRule::Clamped) {}
  const char* ClassName() const override { return kClassName; }
  std::string Description() const override { return TargetText("Take down ", " guards unseen"); }
  void Subscribe() override;

 private:
  void OnEncounter(GameEvent& e);
};

// 11: takedowns while the player's flag is set.
class FlaggedTakedownMission final : public CountingMission {
 public:
  static constexpr const char* kClassName = "FlaggedTakedownMission";
  FlaggedTakedownMission() : CountingMission(ProgressRule::Open) {}
  const char* ClassName() const override { return kClassName; }
  std::string Description() const override { return TargetText("Take down ", " guards in a dash"); }
  void Subscribe() override;

 private:
  void OnEncounter(GameEvent& e);
};

// 16: sums the points the run kept, negative ones (a checkpoint jump) included: score dropped while no run
// runs (the first-run level, the track before its gate) never shows in a total, so it counts for nothing.
class ScoreSumMission final : public CountingMission {
 public:
  static constexpr const char* kClassName = "ScoreSumMission";
  ScoreSumMission() : CountingMission(ProgressRule::Clamped) {}
  const char* ClassName() const override { return kClassName; }
  std::string Description() const override { return TargetText("Score ", " points"); }
  void Subscribe() override;
  // A done mission stays claimable whatever amounts come after.
  float Progress() override { return done ? 1.0f : CountingMission::Progress(); }

 private:
  void OnScore(GameEvent& e);
};

// 7: takes down as many guards as the run start names.
class TakedownAllMission final : public CountingMission {
 public:
  static constexpr const char* kClassName = "TakedownAllMission";
  TakedownAllMission() : CountingMission(ProgressRule::Base) {}
  const char* ClassName() const override { return kClassName; }
  void Subscribe() override;

 private:
  void OnRunStarted(GameEvent& e);
  void OnRunFinished(GameEvent&) { Fail(); }
  void OnEncounter(GameEvent&) { Count(); }
};

// 13: a run that ends within duration seconds of its start. The times are real seconds since start-up.
class QuickRunMission final : public Mission {
 public:
  static constexpr const char* kClassName = "QuickRunMission";
  float duration = 0;
  float runStart = 0;
  float runEnd = 0;

  const char* ClassName() const override { return kClassName; }
  void Subscribe() override;
  void SetTarget(int seconds) { duration = static_cast<float>(seconds); }
  void ForgetProcessTimes() override;

 private:
  void OnRunStarted(GameEvent&);
  void OnRunFinished(GameEvent&);

  // Set by a run start heard in this process: a finish without one has no start to time from.
  bool runTimed_ = false;
};

// 6: a run with an encounter and no failure.
class CleanRunMission : public Mission {
 public:
  static constexpr const char* kClassName = "CleanRunMission";
  bool failed = false;

  const char* ClassName() const override { return kClassName; }
  void Subscribe() override;
  void Fail() override { failed = true; }

 protected:
  void ListenForRun();

 private:
  void OnRunStarted(GameEvent&) { failed = false; }
  void OnRunFinished(GameEvent&) { Fail(); }
  void OnEncounter(GameEvent&);
};

// 21: the clean run under other names, keeping kind None.
class CleanRunMissionB final : public CleanRunMission {
 public:
  static constexpr const char* kClassName = "CleanRunMissionB";
  const char* ClassName() const override { return kClassName; }
  void Subscribe() override;
};

class CleanRunMissionC final : public CleanRunMission {
 public:
  static constexpr const char* kClassName = "CleanRunMissionC";
  const char* ClassName() const override { return kClassName; }
  void Subscribe() override { ListenForRun(); }
};

class CleanRunMissionD final : public CleanRunMission {
 public:
  static constexpr const char* kClassName = "CleanRunMissionD";
  const char* ClassName() const override { return kClassName; }
  void Subscribe() override { ListenForRun(); }
};

// Encounters counted until a failure, which clears the count; a failed streak fails again at each encounter.
class StreakMission : public Mission {
 public:
  int target = 0;
  int count = 0;
  bool failed = false;

  void Fail() override;
  void SetTarget(int value) { target = value; }

 protected:
  void OnEncounter(GameEvent&);
};

// 6: a run's start starts the streak again.
class CleanStreakMission final : public StreakMission {
 public:
  static constexpr const char* kClassName = "CleanStreakMission";
  CleanStreakMission() { target = 1; }

  const char* ClassName() const override { return kClassName; }
  void Subscribe() override;

 private:
  void OnRunStarted(GameEvent&);
  void OnRunFinished(GameEvent&);
};

// 14: target encounters within window seconds (real seconds since start-up).
class TakedownBurstMission final : public Mission {
 public:
  static constexpr const char* kClassName = "TakedownBurstMission";
  int target = 0;
  float window = 0;
  int count = 0;
  std::deque<float> hitTimes;  // oldest first

  const char* ClassName() const override { return kClassName; }
  std::string Description() const override;
  void Subscribe() override;
  void Setup(int targetCount, float windowSeconds);
  float Progress() override;
  void ForgetProcessTimes() override;

 private:
  void OnEncounter(GameEvent&);
  // Lets the oldest entry go when it has left the window (one per call).
  void DropStale(float now);
};

// 21: a run's end starts the streak again.
class TakedownStreakMission final : public StreakMission {
 public:
  static constexpr const char* kClassName = "TakedownStreakMission";

  const char* ClassName() const override { return kClassName; }
  void Subscribe() override;

 private:
  void OnRunFinished(GameEvent&);
};

/*
 * Drives mission objects through the event bus as a run would and checks how they count, complete,
 * pay and come back from a save. A table pairs each mission class with a factory, preparing
 * events, one counting event and the number of hits that complete it; two tests walk the whole
 * table and the others pin down rules of single classes. A mission from Mission::Create reacts to
 * events at once, while one from MakePlain is handed to MissionManager::Restore before it hears
 * the bus. Time-bound missions also depend on the clock the fixture moves, so the order of raises
 * and waits matters.
 */
#include "progression/missions/mission_kinds.h"

#include <gtest/gtest.h>

#include <functional>

#include "core/events/typed_events.h"
#include "progression/missions/mission_manager.h"
#include "progression/missions/mission_records.h"
#include "../support/game_fixture.h"

using engine::MakePlain;
using engine::Ptr;

namespace {

void Raise(GameEventId id) { EventBus::Instance()->Raise(id); }
// The two flags are what some kinds filter on: StateTakedownMission counts (true, false) but not
// (false, true), and FlaggedTakedownMission the reverse. With both false, the plain takedown kinds
// count the encounter.
void Encounter(bool stateFlag = false, bool playerFlag = false) {
  EnemyEncounterEvent e(0, CellCode::Open, CellCode::Open, stateFlag, playerFlag);
  EventBus::Instance()->Dispatch(e);
}
// The cell state decides who counts the move: SpecialMoveMission passes over Open and takes
// KindThree, while MoveCountMission already counts a move to Open.
void Moved(CellCode state) {
  PlayerMovedEvent e(state, 0, 0, 1);
  EventBus::Instance()->Dispatch(e);
}
// Sets Amount but not Kept, so a score mission falls back to adding the whole amount.
void Score(int amount) {
  auto table = MakePlain<ParamTable>();
  table->Set(EventKeys::Amount, amount);
  EventBus::Instance()->Raise(GameEventId::ScoreAdded, table);
}
// The typed start carries a value that TakedownAllMission takes as its target: with 2, two
// encounters complete it. Raise(GameEventId::RunStarted) sends the same id without a value.
void RunStartedWith(int value) {
  RunStartedEvent e("run", value, TierKind::Tier0);
  EventBus::Instance()->Dispatch(e);
}

// Sets the target before any event can arrive and returns the base pointer, so that one table type
// can hold the different classes. A test that needs a field of the class casts back with As.
template <class T>
Ptr<Mission> Counting(int target) {
  Ptr<T> m = Mission::Create<T>();
  m->SetTarget(target);
  return m;
}

// One row of the table. The tests run before ahead of the first hit and once more after
// completion, so it may set a mission up but must not bring it to its target.
struct KindCase {
  const char* name;
  // The expected value of the mission's kind. It does not identify a class: two rows share 6 and
  // four share 21, which is why the class name is checked as well.
  int kind;
  std::function<Ptr<Mission>()> make;
  std::function<void()> before;  // what a run does before the events that count
  std::function<void()> hit;     // one event toward the target
  int hits;                      // events that complete it
  bool counts;                   // a restored done mission's count goes on
};

// Missions are built only when make is called, so each test gets fresh ones from the same rows.
// Several preparing events are near misses, such as a score of 0, an Open move or an encounter
// with the flags swapped; if one of them counted, the mission would be done one hit too early and
// the walk would fail.
std::vector<KindCase> Cases() {
  const auto none = [] {};
  return {
      {"EventOneCountMission", 0, [] { return Counting<EventOneCountMission>(2); }, none, [] { Raise(GameEventId::RunFinished); }, 2, true},
      {"TakedownCountMission", 2, [] { return Counting<TakedownCountMission>(2); }, none, [] { Encounter(); }, 2, true},
      {"UnraisedEventMission", 3, [] { return Counting<UnraisedEventMission>(2); }, none, [] { Raise(GameEventId::Reserved33); }, 2, true},
      {"CharacterStateMission", 4, [] { return Counting<CharacterStateMission>(2); }, none, [] { Raise(GameEventId::StealthEntered); }, 2, true},
      {"SwipeCountMission", 5, [] { return Counting<SwipeCountMission>(2); }, none, [] { Raise(GameEventId::TouchReleased); }, 2, true},
      {"CleanStreakMission", 6, [] { return Counting<CleanStreakMission>(2); }, [] { Raise(GameEventId::RunStarted); }, [] { Encounter(); }, 2, true},
      {"CleanRunMission", 6, [] { return Mission::Create<CleanRunMission>(); }, [] { Raise(GameEventId::RunStarted); }, [] { Encounter(); }, 1, false},
      {"TakedownAllMission", 7, [] { return Mission::Create<TakedownAllMission>(); }, [] { RunStartedWith(2); }, [] { Encounter(); }, 2, true},
      {"GatePassMission", 8, [] { return Counting<GatePassMission>(2); }, none, [] { Raise(GameEventId::StartGatePassed); }, 2, true},
      {"SpecialMoveMission", 9, [] { return Counting<SpecialMoveMission>(2); }, [] { Moved(CellCode::Open); }, [] { Moved(CellCode::KindThree); }, 2, true},
      {"StateTakedownMission", 10, [] { return Counting<StateTakedownMission>(2); }, [] { Encounter(false, true); }, [] { Encounter(true, false); }, 2, true},
      {"FlaggedTakedownMission", 11, [] { return Counting<FlaggedTakedownMission>(2); }, [] { Encounter(true, false); }, [] { Encounter(false, true); }, 2, true},
      {"PickupCountMission", 12, [] { return Counting<PickupCountMission>(2); }, none, [] { Raise(GameEventId::PickupCollected); }, 2, true},
      {"QuickRunMission", 13,
       [] {
         auto m = Mission::Create<QuickRunMission>();
         // The start in before and the finish in hit are raised with no time between them, so the
         // run lasts 0 s, within the 15 allowed.
         m->duration = 15;
         return Ptr<Mission>(m);
       },
       [] { Raise(GameEventId::RunStarted); }, [] { Raise(GameEventId::RunFinished); }, 1, false},
      {"TakedownBurstMission", 14,
       [] {
         auto m = Mission::Create<TakedownBurstMission>();
         // Both hits fall at the same moment, so the 5 s window cannot drop the first one here.
         m->Setup(2, 5.0f);
         return Ptr<Mission>(m);
       },
       none, [] { Encounter(); }, 2, true},
      {"RunCountMission", 15, [] { return Counting<RunCountMission>(2); }, none, [] { Raise(GameEventId::RunStarted); }, 2, true},
      {"ScoreSumMission", 16, [] { return Counting<ScoreSumMission>(50); }, [] { Score(0); }, [] { Score(25); }, 2, true},
      {"PowerUpUseMission", 17, [] { return Counting<PowerUpUseMission>(2); }, none, [] { Raise(GameEventId::PowerUpUsed); }, 2, true},
      {"MoveCountMission", 18, [] { return Counting<MoveCountMission>(2); }, none, [] { Moved(CellCode::Open); }, 2, true},
      {"TreasureCountMission", 19, [] { return Counting<TreasureCountMission>(2); }, none, [] { Raise(GameEventId::TreasureCollected); }, 2, true},
      {"GoalReachedMission", 20, [] { return Counting<GoalReachedMission>(2); }, none, [] { Raise(GameEventId::GoalReached); }, 2, true},
      {"CleanRunMissionB", 21, [] { return Mission::Create<CleanRunMissionB>(); }, [] { Raise(GameEventId::RunStarted); }, [] { Encounter(); }, 1, false},
      {"CleanRunMissionC", 21, [] { return Mission::Create<CleanRunMissionC>(); }, [] { Raise(GameEventId::RunStarted); }, [] { Encounter(); }, 1, false},
      {"CleanRunMissionD", 21, [] { return Mission::Create<CleanRunMissionD>(); }, [] { Raise(GameEventId::RunStarted); }, [] { Encounter(); }, 1, false},
      {"TakedownStreakMission", 21, [] { return Counting<TakedownStreakMission>(2); }, [] { Raise(GameEventId::RunFinished); }, [] { Encounter(); }, 2, true},
  };
}

class MissionKindsTest : public GameFixture {};

}  // namespace

TEST_F(MissionKindsTest, EveryKindCountsCompletesOnceAndPaysOnce) {
  const std::vector<KindCase> cases = Cases();
  // The schema test for mission files also expects 25 mission classes, so this keeps the table in
  // step with what can be saved.
  ASSERT_EQ(cases.size(), 25u);
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    Ptr<Mission> m = c.make();
    m->SetReward(MakePlain<Reward>(70));
    EXPECT_STREQ(m->ClassName(), c.name);
    EXPECT_EQ(static_cast<int>(m->kind), c.kind);
    int completed = 0;
    m->AddCompletedHandler(engine::EventOwner(), [&] { ++completed; });
    c.before();
    // Leaves out the last hit. For a kind with a single hit the loop is empty, and the checks
    // below look at the mission just after before().
    for (int i = 1; i < c.hits; ++i) c.hit();
    EXPECT_FALSE(m->done) << "one event short of the target";
    EXPECT_LT(m->Progress(), 1.0f);
    c.hit();
    EXPECT_TRUE(m->done);
    EXPECT_EQ(completed, 1);
    EXPECT_GE(m->Progress(), 1.0f);
    // Taken and compared while the reward is still unclaimed, so only the extra events could make
    // the two dumps differ. Comparing whole dumps also catches a change in fields other than the
    // count.
    const std::string after = DumpMissions(MissionSaveData{{}, m, {}, {}});
    c.before();
    for (int i = 0; i < 3; ++i) c.hit();
    EXPECT_EQ(completed, 1) << "Completed is raised once";
    EXPECT_EQ(DumpMissions(MissionSaveData{{}, m, {}, {}}), after) << "a done mission's listeners are off the bus";
    ASSERT_TRUE(m->ClaimReward());
    EXPECT_EQ(m->ClaimReward(), nullptr) << "the reward is paid once";
  }
}

// Read back from the file a done mission listens again: it keeps counting, but never completes or pays again.
TEST_F(MissionKindsTest, ADoneMissionRestoredFromTheFileCountsOnButNeverCompletesAgain) {
  for (const KindCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    Ptr<Mission> m = c.make();
    m->SetReward(MakePlain<Reward>(70));
    c.before();
    for (int i = 0; i < c.hits; ++i) c.hit();
    ASSERT_TRUE(m->done);
    ASSERT_TRUE(m->ClaimReward());
    // The trip through bytes yields a new object that hears nothing until Restore puts it on the
    // bus. The manager then holds the same mission object as saved, which is why dumping saved
    // later shows what the restored mission has counted.
    MissionSaveData saved = ReadMissionFile(WriteMissionFile(MissionSaveData{{}, m, {}, {}}));
    MissionManager::Instance()->Restore(saved);
    Ptr<Mission> back = MissionManager::Instance()->slotMission1;
    int completed = 0;
    back->AddCompletedHandler(engine::EventOwner(), [&] { ++completed; });
    c.before();
    // Dumped after before(), since a preparing event such as a run start may change the record by
    // itself; a difference found below then comes from the hits.
    const std::string before = DumpMissions(saved);
    for (int i = 0; i < c.hits; ++i) c.hit();
    if (c.counts) {
      EXPECT_NE(DumpMissions(saved), before) << "it hears its events again";
    }
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(back->done);
    EXPECT_EQ(back->ClaimReward(), nullptr);
  }
}

TEST_F(MissionKindsTest, ProgressRulesOfTheCountingKinds) {
  auto pickup = Counting<PickupCountMission>(5);
  EXPECT_EQ(pickup->Progress(), 0.0f) << "a fresh mission";
  auto zero = Counting<PickupCountMission>(0);
  EXPECT_EQ(zero->Progress(), 1.0f) << "target 0 is complete from the start";
  // The progress of 1 alone does not finish the mission: done is set only when an event makes it
  // look at its target.
  Raise(GameEventId::PickupCollected);
  EXPECT_TRUE(zero->done) << "and completes at its first event";

  // Past the target after a reload: the open kinds pass 1, the clamped ones stay at 1.
  auto takedowns = MakePlain<TakedownCountMission>();
  auto pickups = MakePlain<PickupCountMission>();
  takedowns->target = pickups->target = 2;
  // 4 of 2 gives 4 / 2 = 2 for the takedown mission, while the pickup mission caps the same ratio
  // at 1.
  takedowns->count = pickups->count = 4;
  takedowns->done = pickups->done = true;
  EXPECT_FLOAT_EQ(takedowns->Progress(), 2.0f);
  EXPECT_FLOAT_EQ(pickups->Progress(), 1.0f);
}

TEST_F(MissionKindsTest, ADoneScoreMissionStaysClaimableAfterANegativeAmount) {
  auto score = MakePlain<ScoreSumMission>();
  score->target = 50;
  score->count = 60;
  score->done = true;
  score->SetReward(MakePlain<Reward>(100));
  MissionManager::Instance()->Restore(MissionSaveData{{}, score, {}, {}});
  // 60 - 100 = -40, and a plain ratio would give -40 / 50 = -0.8. A done mission reports 1
  // regardless, so its reward stays within reach.
  Score(-100);
  EXPECT_EQ(score->count, -40);
  EXPECT_EQ(score->Progress(), 1.0f);
  EXPECT_TRUE(score->ClaimReward()) << "the claim goes through";
}

// The session says which part of a score the run kept; a score raised without that word counts whole.
TEST_F(MissionKindsTest, AScoreMissionCountsThePointsTheRunKept) {
  Ptr<ScoreSumMission> score = Mission::Create<ScoreSumMission>();
  score->SetTarget(50);
  auto kept = [](int amount, int points) {
    auto table = MakePlain<ParamTable>();
    table->Set(EventKeys::Amount, amount);
    table->Set(EventKeys::Kept, points);
    EventBus::Instance()->Raise(GameEventId::ScoreAdded, table);
  };
  kept(12, 0);
  EXPECT_EQ(score->count, 0) << "points no run kept";
  kept(12, 12);
  // Nothing from the first score, 12 from the second and the whole 10 from this one make 22, still
  // short of 50.
  Score(10);
  EXPECT_EQ(score->count, 22);
  EXPECT_FALSE(score->done);
}

TEST_F(MissionKindsTest, ARunStartWithoutAValueKeepsTheTakedownTarget) {
  auto all = Mission::Create<TakedownAllMission>();
  RunStartedWith(3);
  EXPECT_EQ(all->target, 3);
  // Created after the other mission, so its count of 1 shows that the event without a value got
  // past the first listener.
  auto runs = Counting<RunCountMission>(5);
  EXPECT_NO_THROW(Raise(GameEventId::RunStarted));
  EXPECT_EQ(all->target, 3);
  EXPECT_EQ(runs.As<RunCountMission>()->count, 1) << "the listeners after it still hear the run start";
}

// Three within 5 s: at 0, 2 and 4 s it completes; at 0, 4 and 5.5 s the first has left the window.
TEST_F(MissionKindsTest, TheBurstCountsOnlyEncountersInsideItsWindow) {
  struct Case {
    std::vector<float> gaps;
    bool completes;
  };
  for (const Case& c : {Case{{0, 2, 2}, true}, Case{{0, 4, 1.5f}, false}}) {
    auto burst = Mission::Create<TakedownBurstMission>();
    burst->Setup(3, 5.0f);
    for (float gap : c.gaps) {
      // The clock moves before each encounter, so a gap of 0 puts the first hit at the current
      // moment.
      RunFor(gap);
      Encounter();
    }
    EXPECT_EQ(burst->done, c.completes) << c.gaps[1];
    // At 5.5 s the hit from 0 s is older than the window of 5 s and is dropped; those at 4 and 5.5
    // s remain.
    if (!c.completes) {
      EXPECT_EQ(burst->count, 2);
    }
  }
}

// The limit itself still counts: a finish after 15 s completes the mission and one after 15.5 s
// does not.
TEST_F(MissionKindsTest, AQuickRunMustEndWithinItsDurationOfAStartHeardInThisProcess) {
  for (const auto& [seconds, completes] : {std::pair{15.0f, true}, std::pair{15.5f, false}}) {
    auto quick = Mission::Create<QuickRunMission>();
    quick->duration = 15;
    Raise(GameEventId::RunStarted);
    RunFor(seconds, 0.5f);
    Raise(GameEventId::RunFinished);
    EXPECT_EQ(quick->done, completes) << seconds;
  }
  // A finish heard without its start (the start came before a restart) has nothing to time.
  auto restored = MakePlain<QuickRunMission>();
  restored->duration = 15;
  // A start one second ago would pass the 15 s limit easily if it were used. Real time since
  // startup begins again with each process, so a start read from a file cannot be compared with
  // it.
  restored->runStart = engine::Time::realtimeSinceStartup() - 1;
  MissionManager::Instance()->Restore(MissionSaveData{{}, restored, {}, {}});
  Raise(GameEventId::RunFinished);
  EXPECT_FALSE(restored->done);
}

TEST_F(MissionKindsTest, ARestoredBurstForgetsTheHitTimesOfAnEarlierProcess) {
  auto burst = MakePlain<TakedownBurstMission>();
  burst->Setup(3, 5.0f);
  burst->count = 2;
  // Both times lie inside the window, so if Restore kept them the next encounter would be the
  // third and complete the mission.
  burst->hitTimes = {engine::Time::realtimeSinceStartup(), engine::Time::realtimeSinceStartup()};
  MissionManager::Instance()->Restore(MissionSaveData{{}, burst, {}, {}});
  EXPECT_TRUE(burst->hitTimes.empty());
  Encounter();
  EXPECT_FALSE(burst->done) << "one encounter after a restart is one, not three";
  Encounter();
  Encounter();
  EXPECT_TRUE(burst->done);
}

TEST_F(MissionKindsTest, TimeLeftPicksItsFormatByTheSpanLeft) {
  // The clock is pinned because TimeLeftText reads it again after now is taken; a running clock
  // could turn 59s into 58s.
  engine::DateTime::SetNowForTests(engine::DateTime(2026, 3, 4, 10, 0, 0));
  auto m = MakePlain<Mission>();
  const engine::DateTime now = engine::DateTime::Now();
  // Four arguments begin with days and three with hours. Leading units that are zero are left out,
  // the units after the first are padded to two digits, and a mission past its expiry shows a
  // negative span.
  for (const auto& [left, text] : {std::pair{engine::TimeSpan(1, 2, 0, 0), "1d 02h 00m 00s"},
                                   std::pair{engine::TimeSpan(0, 59, 1), "59m 01s"},
                                   std::pair{engine::TimeSpan(0, 0, 59), "59s"},
                                   std::pair{engine::TimeSpan(0, 0, -3), "-3s"}}) {
    m->expiryTime = now + left;
    EXPECT_EQ(m->TimeLeftText(), text);
  }
}

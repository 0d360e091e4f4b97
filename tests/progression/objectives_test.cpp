/*
 * Plays events at single objective kinds and checks what each one counts, what sets it back and
 * when it stops hearing. Hold makes an objective and gives it to the manager, whose completion
 * events the scene records by id. One table puts the kinds outside the fixed list through play
 * that falls short and then play that reaches the target. The remaining tests go into the score
 * burst's time window, the conditions on an event's data, and the release of an objective.
 */
#include "progression/objectives/objective.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "objective_scene.h"
#include "progression/objectives/counting_objectives.h"
#include "progression/objectives/score_sum_objectives.h"
#include "progression/objectives/window_objectives.h"

using namespace engine;

namespace {

class ObjectivesTest : public ObjectiveScene {
 public:
  // The manager keeps the objective and the caller gets it back as its own class, so a test can
  // read fields such as hitTimes that the base class need not have.
  template <class K, class... Args>
  Ptr<K> Hold(Args&&... args) {
    Ptr<K> made = MakeObjective<K>(std::forward<Args>(args)...);
    manager->Add(made);
    return made;
  }
};

// The kinds outside the fixed list, each with play that reaches its target and play that falls short.
TEST_F(ObjectivesTest, EveryOtherKindCountsItsEventsAndStartsOverOnItsResetEvent) {
  // The steps are stored as functions because the objective has to be made first, and each play
  // has to run at its own moment in the loop.
  struct Case {
    const char* kind;
    std::function<Ptr<Objective>(ObjectivesTest&)> make;
    std::function<void(ObjectivesTest&)> reach;
    std::function<void(ObjectivesTest&)> fallShort;
  };
  // The two scores make 40, which would pass the limit of 30, so only the reset event between them
  // keeps this play short. The id is captured by value because the returned lambda outlives the
  // call.
  auto scoreWithout = [](GameEventId reset) {
    return [reset](ObjectivesTest& t) { t.Score(20), t.Raise(reset), t.Score(20); };
  };
  auto twice = [](GameEventId id) { return [id](ObjectivesTest& t) { t.Raise(id, 2); }; };
  auto once = [](GameEventId id) { return [id](ObjectivesTest& t) { t.Raise(id); }; };
  // Counting kinds complete on reaching 2, but score sums have to pass 30, hence 20 and 11 for 31.
  // The event 13 bursts lie on both sides of the 5 s window, at 4.5 s and 5.5 s. The word template
  // is needed because the type of the lambda's parameter is deduced.
  const std::vector<Case> cases = {
      {"gate pass", [](auto& t) { return t.template Hold<GatePassObjective>(2); }, twice(GameEventId::StartGatePassed),
       once(GameEventId::StartGatePassed)},
      {"event 10", [](auto& t) { return t.template Hold<UnraisedEventObjective>(2); }, twice(GameEventId::Reserved10),
       once(GameEventId::Reserved10)},
      {"pickup", [](auto& t) { return t.template Hold<PickupObjective>(2); }, twice(GameEventId::PickupCollected),
       once(GameEventId::PickupCollected)},
      {"score reset by event 8", [](auto& t) { return t.template Hold<ScoreResetByEvent8Objective>(30); },
       [](auto& t) { t.Score(20), t.Score(11); }, scoreWithout(GameEventId::Reserved8)},
      {"score without a power-up", [](auto& t) { return t.template Hold<ScoreWithoutPowerUpObjective>(30); },
       [](auto& t) { t.Score(31); }, scoreWithout(GameEventId::PowerUpUsed)},
      {"score without a charged dash", [](auto& t) { return t.template Hold<ScoreWithoutSwipeObjective>(30); },
       [](auto& t) { t.Score(31); }, scoreWithout(GameEventId::TouchReleased)},
      {"event 13 burst", [](auto& t) { return t.template Hold<Event13BurstObjective>(2, 5.0f); },
       [](auto& t) { t.Raise(GameEventId::Reserved13), t.Wait(4.5f), t.Raise(GameEventId::Reserved13); },
       [](auto& t) { t.Raise(GameEventId::Reserved13), t.Wait(5.5f), t.Raise(GameEventId::Reserved13); }},
      {"takedown burst", [](auto& t) { return t.template Hold<TakedownBurstObjective>(2, 5.0f); },
       [](auto& t) { t.Encounter(), t.Wait(1.0f), t.Encounter(); },
       [](auto& t) { t.Encounter(), t.Wait(6.0f), t.Encounter(); }},
  };
  for (const Case& c : cases) {
    Ptr<Objective> objective = c.make(*this);
    c.fallShort(*this);
    EXPECT_EQ(objective->completions, 0) << c.kind << " completed on play that falls short";
    // Drops what the short play left behind. Without it a pickup count would stand at 1, and the
    // first of the two following events would already complete it.
    objective->Reset();
    c.reach(*this);
    EXPECT_EQ(objective->completions, 1) << c.kind;
    EXPECT_EQ(Reported(objective->id), 1) << c.kind;
    // Both lists hold the objective, so both are emptied to let it go before the next kind plays.
    // The reported ids are kept, so the check for exactly one report also relies on the kinds
    // having different ids.
    manager->objectives.Clear();
    manager->completedObjectives.Clear();
  }
}

TEST_F(ObjectivesTest, AScoreBurstDropsEveryStalePointNotOnePerScore) {
  auto burst = Hold<ScoreBurstObjective>(50, 5.0f);
  Score(20);
  Wait(1.0f);
  Score(20);
  Wait(99.0f);
  // The scores fall at 0, 1 and 100 s, so both 20s are stale by now. Dropping just one of them
  // would leave 20 + 40 = 60 and complete the burst of 50.
  Score(40);
  EXPECT_EQ(burst->completions, 0) << "only the 40 points of the last 5 s count";
  EXPECT_EQ(burst->count, 40);
  // One entry per score, not per point.
  EXPECT_EQ(burst->hitTimes.size(), 1u);

  Wait(4.0f);
  Score(10);
  EXPECT_EQ(burst->completions, 1) << "40 and 10 within 4 s reach 50";
  EXPECT_TRUE(burst->hitTimes.empty()) << "a completion starts over";
  EXPECT_EQ(burst->count, 0);
}

TEST_F(ObjectivesTest, EventConditionsDecideWhatCounts) {
  auto forward = Hold<MoveObjective>(2);
  Move(0.0f);
  Move(-1.0f);
  EXPECT_EQ(forward->count, 0) << "a move with z at 0 or below does not count";
  // Any z above 0 counts as one move; the distance is not summed.
  Move(0.5f);
  EXPECT_EQ(forward->count, 1);

  auto secret = Hold<Event35Objective>(1);
  // Raised with no table at all, while the next raise has a table whose subject is null; the two
  // are separate ways to lack the object.
  Raise(GameEventId::Reserved35);
  auto empty = MakePlain<ParamTable>();
  empty->Set(EventKeys::Subject, nullptr);
  bus->Raise(GameEventId::Reserved35, empty);
  EXPECT_EQ(secret->count, 0) << "an event without its object does not count";
  auto carrying = MakePlain<ParamTable>();
  carrying->Set(EventKeys::Subject, Boxed(MakePlain<std::string>("found")));
  bus->Raise(GameEventId::Reserved35, carrying);
  EXPECT_EQ(secret->completions, 1);
}

TEST_F(ObjectivesTest, AReleasedObjectiveHearsNothing) {
  auto takedowns = MakeObjective<TakedownObjective>(1);
  // The objective is not given to the manager, so the local pointer is its only owner and clearing
  // it has to end the object.
  std::weak_ptr<TakedownObjective> weak = takedowns.Weak();
  takedowns = nullptr;
  EXPECT_TRUE(weak.expired());
  // With a target of 1, this one encounter would be reported at once if the objective still
  // listened.
  Encounter();
  EXPECT_TRUE(completed.empty());
  EXPECT_EQ(bus->ListenerCount(GameEventId::EnemyEncounter), 0);
}

}  // namespace
